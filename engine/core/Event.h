// Events with listeners added in code and calls bound in scene data (both run on Invoke).
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls bound in scene data; set by the scene loader.
    void AddPersistentCall(Listener l) { persistent_.push_back(std::move(l)); }
    size_t persistentCallCount() const { return persistent_.size(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // Index loops: a listener may add listeners while the event runs.
        for (size_t i = 0; i < persistent_.size(); ++i) persistent_[i](args...);
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    std::vector<Listener> persistent_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
