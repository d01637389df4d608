// Told when a small fly is tapped or eaten (the water game counts them).
#pragma once

namespace game {

class SmallFlyScript;

class ISmallFlyListener {
public:
    virtual ~ISmallFlyListener() = default;
    virtual void OnTapped(SmallFlyScript& smallFly) = 0;
    virtual void OnEaten(SmallFlyScript& smallFly) = 0;
};

}  // namespace game
