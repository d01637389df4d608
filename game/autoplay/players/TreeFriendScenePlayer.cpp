// Plays "TreeFriendScene" by touch, as a child would: picks up each loose piece of the jigsaw and
// drags it onto the place in the frame for its corner, holds it there a moment and lets go.
#include <vector>

#include "engine/core/Object.h"
#include "engine/world/World.h"
#include "game/activities/JigsawActivePart.h"
#include "game/activities/JigsawPlaceholder.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

JigsawPlaceholder* PlaceFor(engine::World& world, JigsawPiece corner) {
    for (JigsawPlaceholder* p : world.FindObjectsOfType<JigsawPlaceholder>())
        if (p->pieceType == corner) return p;
    return nullptr;
}

engine::Routine PlayTreeFriend(PlayerHands& hands) {
    engine::World& world = hands.world();
    co_await engine::Seconds(1.5f);  // the pieces settle on the grass
    for (int attempt = 0; attempt < 12; ++attempt) {
        // The next piece that does not sit in its place in the frame yet.
        JigsawActivePart* piece = nullptr;
        JigsawPlaceholder* place = nullptr;
        for (JigsawActivePart* p : world.FindObjectsOfType<JigsawActivePart>()) {
            JigsawPlaceholder* its = PlaceFor(world, p->pieceType);
            if (its && (p->object().position().xy() - its->object().position().xy()).Length() > 0.05f) {
                piece = p;
                place = its;
            }
        }
        if (!piece) co_return;
        engine::Vec2 from = piece->object().position().xy();
        engine::Vec2 to = place->object().position().xy();
        int finger = hands.FingerDown(from);
        co_await engine::NextFrame();
        const int steps = 50;
        for (int i = 1; i <= steps; ++i) {
            hands.FingerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
            co_await engine::NextFrame();
        }
        // Held over its place until it has caught up with the finger and turned upright.
        for (int i = 0; i < 40; ++i) {
            hands.FingerMove(finger, to);
            co_await engine::NextFrame();
        }
        hands.FingerUp(finger, to);
        co_await engine::Seconds(0.6f);
    }
}

}  // namespace

ScenePlayer TreeFriendScenePlayer() { return {&PlayTreeFriend, 60}; }

}  // namespace game
