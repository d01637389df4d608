// Hears the first tap on one star of the rooster's night.
#pragma once

namespace game {

class RoosterGameStar;

class IRoosterGameStarListener {
public:
    virtual ~IRoosterGameStarListener() = default;
    virtual void OnTapped(RoosterGameStar& star) = 0;
};

}  // namespace game
