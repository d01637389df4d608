// Told when a jigsaw has every corner in place.
#pragma once

namespace game {

class JigsawGame;

class IJigsawGameListener {
public:
    virtual ~IJigsawGameListener() = default;
    virtual void OnGameCompleted(JigsawGame& game) = 0;
};

}  // namespace game
