// Plays "WinterActivityScene" by touch, as a child would: swipes roll the snowball back and forth
// until it has grown to its full size, the head and the two arms are dragged onto it, a few taps
// give it a push, and a last swipe rolls the snowman into the goal.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

using engine::NextFrame;
using engine::Object;
using engine::Ref;
using engine::Vec2;

// The ball's radius as it shows (its outline is round, so it does not change as it turns).
float RadiusOf(Object& ball) {
    auto* outline = ball.GetComponent<engine::Collider>();
    return outline ? std::max(outline->bounds().size.x * 0.5f, 0.5f) : 1.5f;
}

// A finger in the sky pushed sideways from where it went down spins the ball; the further, the
// faster, and the spin stays when the finger lifts. Strokes of half a second, each from the side
// the ball should go away from, ask for a speed that falls as the ball nears the target (and
// turns round when it overshoots), until the ball stands there.
engine::Routine RollTo(PlayerHands& hands, Ref<Object> ball, float targetX, float maxSpeed, float seconds) {
    const Vec2 screen = hands.ScreenSize();
    float lastX = ball ? ball->position().x : 0;
    int still = 0;
    for (float t = 0; t < seconds && ball && still < 20;) {
        const float x0 = ball->position().x;
        const float dir = targetX >= x0 ? 1.0f : -1.0f;
        const Vec2 downScreen{screen.x * (dir > 0 ? 0.06f : 0.94f), screen.y * 0.6f};
        const Vec2 down = hands.WorldOf(downScreen);
        const int finger = hands.FingerDownScreen(downScreen);
        co_await NextFrame();
        Vec2 at = downScreen;
        for (int f = 0; f < 30 && ball; ++f, t += 1.0f / 60) {
            const float x = ball->position().x;
            const float moved = std::fabs(x - lastX);
            lastX = x;
            const float remaining = targetX - x;
            still = std::fabs(remaining) < 1.0f && moved < 0.03f ? still + 1 : 0;
            // Spin of ten degrees a second per unit of offset; rolling speed is spin times radius.
            const float speed = std::clamp(1.2f * remaining, -maxSpeed, maxSpeed);
            if (speed * dir < 0) break;  // past it: a new stroke from the other side
            const float offset = speed / RadiusOf(*ball) * 57.3f / 10.0f;
            at = hands.ScreenOf(down + Vec2{offset, 0});
            at.x = std::clamp(at.x, screen.x * 0.02f, screen.x * 0.98f);
            hands.FingerMoveScreen(finger, at);
            co_await NextFrame();
        }
        hands.FingerUpScreen(finger, at);
        co_await NextFrame();
        t += 2.0f / 60;
    }
    // A finger held still stops what spin is left.
    const Vec2 brake{screen.x * 0.5f, screen.y * 0.6f};
    const int hold = hands.FingerDownScreen(brake);
    co_await engine::Seconds(0.5f);
    hands.FingerUpScreen(hold, brake);
    co_await engine::Seconds(0.2f);
}

// Picks a part up where it lies, carries it along the points and holds it at the last one a
// moment before letting go, so the dragged body (which trails the finger) gets there.
engine::Routine Carry(PlayerHands& hands, Ref<Object> part, std::vector<Vec2> points, float seconds) {
    Object* p = part.get();
    if (!p || points.empty()) co_return;
    const Vec2 at = p->position().xy();
    const int finger = hands.FingerDown(at);
    co_await NextFrame();
    const int steps = std::max(1, static_cast<int>(seconds * 60 / static_cast<float>(points.size())));
    co_await hands.LeadAndLift(finger, at, std::move(points), steps, 0.7f);
    co_await engine::Seconds(0.5f);
}

engine::Routine PlayWinterActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    Ref<Object> ball(world.FindWithTag("Snowball"));
    Ref<Object> head(world.FindWithTag("SnowmanHead"));
    Ref<Object> leftArm(world.Find("LeftArm"));
    Ref<Object> rightArm(world.Find("RightArm"));
    Ref<Object> goal(world.Find("WinterActivityScene"));
    co_await engine::Seconds(1.0f);
    if (!ball || !goal) co_return;

    // Back and forth until the ball stops growing.
    const float home = ball->position().x;
    float lastSize = 0;
    for (int leg = 0; leg < 8 && ball; ++leg) {
        const float size = RadiusOf(*ball);
        if (size <= lastSize + 0.01f) break;
        lastSize = size;
        co_await RollTo(hands, ball, leg % 2 == 0 ? home + 40 : home, 12, 12);
    }
    if (!ball) co_return;
    // Back beside the parts lying in the snow.
    if (std::fabs(ball->position().x - home) > 3) co_await RollTo(hands, ball, home, 12, 12);
    if (!ball) co_return;

    // The head onto the top, the arms onto the shoulders.
    auto ballAt = [&] { return ball ? ball->position().xy() : Vec2{}; };
    if (head) {
        const Vec2 c = ballAt();
        const float r = RadiusOf(*ball);
        const Vec2 from = head->position().xy();
        const Vec2 lift0{from.x, c.y + r + 4};
        const Vec2 lift1{c.x, c.y + r + 4};
        const Vec2 drop{c.x, c.y + r + 1.1f};
        std::vector<Vec2> path{lift0, lift1, drop};
        co_await Carry(hands, head, std::move(path), 2.5f);
    }
    for (int side = 0; side < 2; ++side) {
        Ref<Object> arm = side == 0 ? rightArm : leftArm;
        if (!arm || !ball) continue;
        const float s = side == 0 ? 1.0f : -1.0f;
        const Vec2 c = ballAt();
        const float r = RadiusOf(*ball);
        const Vec2 from = arm->position().xy();
        const Vec2 lift0{from.x, c.y + r + 3};
        // In from the side a little above the middle, where the ball's outline runs just
        // inside its touch region.
        const Vec2 lift1{c.x + s * (r + 4), c.y + r + 2};
        const Vec2 shoulder{c.x + s * (r + 0.9f), c.y + 0.35f * r};
        std::vector<Vec2> path{lift0, lift1, shoulder};
        co_await Carry(hands, arm, std::move(path), 2.5f);
    }

    // A few taps on the ball push it along (and make it cheer), then a swipe rolls it home.
    for (int i = 0; i < 3 && ball; ++i) {
        co_await hands.Tap(ballAt());
        co_await engine::Seconds(0.6f);
    }
    const float goalX = goal->position().x;
    co_await RollTo(hands, ball, goalX, 9, 20);
}

}  // namespace

ScenePlayer WinterActivityScenePlayer() { return {PlayWinterActivityScene, 120}; }

}  // namespace game
