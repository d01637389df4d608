// Components a World's content makes known by their type, so that others find them without a
// search: one a type (the last one set wins), and a slot reads empty once its component is gone.
// It lives and dies with its World, so two worlds (as in tests) never see each other's.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class WorldContext {
public:
    // Null empties the slot.
    template <class T>
    void Set(T* component) {
        for (Slot& s : slots_)
            if (s.key == &Key<T>) {
                s.component.Reset(component);
                return;
            }
        slots_.push_back({&Key<T>, Ref<Component>(component)});
    }

    template <class T>
    T* Get() const {
        for (const Slot& s : slots_)
            if (s.key == &Key<T>) return static_cast<T*>(s.component.get());
        return nullptr;
    }

private:
    // One address per type: a key that needs no type names compared.
    template <class T>
    static constexpr char Key = 0;
    struct Slot {
        const void* key;
        Ref<Component> component;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
