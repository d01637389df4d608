// The hands of a scene's player: touches put into the World's input, the path the headless script
// runner uses, at world points placed through the main camera at the moment of each event. A
// player sees the scene (where the ball, the can, the fly is now) but acts only through these.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class PlayerHands : public engine::Component {
public:
    // Down in this frame, up in the next.
    engine::Routine Tap(engine::Vec2 world);
    // Down, held for the seconds, up.
    engine::Routine Press(engine::Vec2 world, float seconds);
    // Down at `from`, a move every frame along the straight line, at `to` after the seconds, up
    // the frame after. The points are in the world: a camera that pans moves them on the screen.
    engine::Routine Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.5f);
    // The same through several points, the seconds shared out by length.
    engine::Routine DragPath(std::vector<engine::Vec2> points, float seconds);
    // A quick drag of 0.25 s; `fast` jumps to `to` in the frame after the touch went down.
    engine::Routine Swipe(engine::Vec2 from, engine::Vec2 to, bool fast = false);
    // The same gestures at screen pixels (origin bottom-left, y up).
    engine::Routine TapScreen(engine::Vec2 screen);
    engine::Routine SwipeScreen(engine::Vec2 from, engine::Vec2 to, bool fast = false);

    // A finger kept down across the player's own loop (leading a pony, steering a truck). The game
    // sees one change of a finger a frame: wait a frame between calls for the same finger.
    int FingerDown(engine::Vec2 world);
    void FingerMove(int finger, engine::Vec2 world);
    void FingerUp(int finger, engine::Vec2 world);
    // Leads a finger that is down at `from` along the straight lines through the points, one move
    // a frame and `framesEach` moves a line, holds it at the last point for the seconds and lifts
    // it there: how a player carries a body that trails the finger (a star, a snowman's part).
    engine::Routine LeadAndLift(int finger, engine::Vec2 from, std::vector<engine::Vec2> points,
                                int framesEach, float holdSeconds);
    int FingerDownScreen(engine::Vec2 screen);
    void FingerMoveScreen(int finger, engine::Vec2 screen);
    void FingerUpScreen(int finger, engine::Vec2 screen);

    // Where a world point is on the screen now; the screen's size in pixels.
    engine::Vec2 ScreenOf(engine::Vec2 world) const;
    engine::Vec2 WorldOf(engine::Vec2 screen) const;
    engine::Vec2 ScreenSize() const;

    // Fingers still down are lifted when the player goes, so no touch outlives it.
    void OnDestroy() override;

private:
    std::vector<int> down_;
    std::vector<engine::Vec2> downAt_;
};

}  // namespace game
