// Told when a pond becomes full or runs dry (found by a search of the scene when it happens).
#pragma once

namespace engine {
class Object;
class Collider;
}  // namespace engine

namespace game {

class IPondObserver {
public:
    virtual ~IPondObserver() = default;
    // pond: the pond's object; collider: its 2D collider (null when it has none).
    virtual void OnPondFilled(engine::Object& pond, engine::Collider* collider) = 0;
    virtual void OnPondDrained(engine::Object& pond, engine::Collider* collider) = 0;
};

}  // namespace game
