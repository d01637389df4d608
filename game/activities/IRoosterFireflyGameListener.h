// Hears that every firefly of a rooster round has been tapped.
#pragma once

namespace game {

class RoosterFireflyGame;

class IRoosterFireflyGameListener {
public:
    virtual ~IRoosterFireflyGameListener() = default;
    virtual void OnCompleted(RoosterFireflyGame& fireflyGame, int round) = 0;
};

}  // namespace game
