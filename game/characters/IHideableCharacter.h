// A character that can sit in a hiding place until the child finds it.
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace game {

class ICharacterHideSpot;

class IHideableCharacter {
public:
    virtual ~IHideableCharacter() = default;
    virtual engine::Object& GetCharacterObject() = 0;
    // The hiding place it sits in.
    virtual void SetHideSpot(ICharacterHideSpot* hideSpot) = 0;
    // Runs when it is discovered.
    virtual void SetOnDiscoveredListener(std::function<void()> listener) = 0;
    // It has been found: it leaves its hiding place.
    virtual void SetDiscovered() = 0;
};

}  // namespace game
