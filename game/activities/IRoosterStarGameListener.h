// Hears that every star of a rooster round has been tapped.
#pragma once

namespace game {

class RoosterStarGame;

class IRoosterStarGameListener {
public:
    virtual ~IRoosterStarGameListener() = default;
    virtual void OnCompleted(RoosterStarGame& game, int round) = 0;
};

}  // namespace game
