// A hidden character that runs away once found, within bounds its spawner gives it (the shy fly).
#pragma once

namespace engine {
class Object;
}

namespace game {

class IFleeingCharacter {
public:
    virtual ~IFleeingCharacter() = default;
    // The object whose drawn bounds it flees within.
    virtual void SetFlyAwayBounds(engine::Object* bounds) = 0;
};

}  // namespace game
