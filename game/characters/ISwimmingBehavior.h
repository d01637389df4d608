// A pond's swimmer (a fish): the pond can make it jump.
#pragma once

namespace game {

class ISwimmingBehavior {
public:
    virtual ~ISwimmingBehavior() = default;
    // Jumps now if free to.
    virtual void Jump() = 0;
    // The water surface is at world y waterSurfaceY and the pond is fraction full.
    virtual void OnWaterLevelUpdate(float waterSurfaceY, float fraction) = 0;
};

}  // namespace game
