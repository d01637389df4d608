// Handles to objects and components that read as empty once their target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The token dies with the target; handles watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;
    const std::shared_ptr<char>& lifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        token_.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            token_ = static_cast<const Lifetime*>(target)->lifeToken();
        } else {
            // Interfaces: the concrete object behind them is a Lifetime (an Object or a Component).
            auto* life = dynamic_cast<const Lifetime*>(target);
            if (life) token_ = life->lifeToken();
            else ptr_ = nullptr;
        }
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
