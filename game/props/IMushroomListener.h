// Told when a mushroom is tapped; given the mushroom's container (the tapped mushroom's parent).
#pragma once

namespace engine {
class Object;
}

namespace game {

class IMushroomListener {
public:
    virtual ~IMushroomListener() = default;
    virtual void OnMushroomTapped(engine::Object& mushroomContainer) = 0;
};

}  // namespace game
