// A pond as the animals see it: water to walk to and drink, and a surface a leaping fish splashes.
#pragma once

namespace engine {
class Object;
}

namespace game {

class IPond {
public:
    virtual ~IPond() = default;
    virtual engine::Object& PondObject() = 0;
    // A splash at world x, with the water thrown up at speedY.
    virtual void MakeSplash(float xPosition, float speedY) = 0;
};

}  // namespace game
