// Plays "WinterActivityScene" by touch, as a child would: swipes roll the snowball back and forth
// until it has grown to its full size, the head and the two arms are dragged onto it, a few taps
// give it a push, and a last swipe rolls the snowman into the goal.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

using engine::NextFrame;
using engine::Object;
using engine::Ref;
using engine::Vec2;

// The ball's radius as drawn.
float RadiusOf(Object& ball) {
    auto* sprite = ball.GetComponent<engine::SpriteRenderer>();
    return sprite ? std::max(sprite->bounds().size.x * 0.5f, 0.5f) : 1.5f;
}

// A finger in the sky pushed sideways from where it went down spins the ball; the further, the
// faster. The finger eases off as the ball nears the target, then a second finger held still
// stops the spin.
engine::Routine RollTo(PlayerHands& hands, Ref<Object> ball, float targetX, float maxSpeed, float seconds) {
    Object* b = ball.get();
    if (!b) co_return;
    const Vec2 screen = hands.ScreenSize();
    const float dir = targetX > b->position().x ? 1.0f : -1.0f;
    const Vec2 downScreen{screen.x * (dir > 0 ? 0.1f : 0.9f), screen.y * 0.6f};
    const Vec2 down = hands.WorldOf(downScreen);
    const int finger = hands.FingerDownScreen(downScreen);
    co_await NextFrame();
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        b = ball.get();
        if (!b) break;
        const float remaining = (targetX - b->position().x) * dir;
        if (remaining < 0.3f) break;
        const float speed = std::min(maxSpeed, 1.5f * remaining + 0.5f);
        // Spin of ten degrees a second per unit of offset; rolling speed is spin times radius.
        const float offset = speed / RadiusOf(*b) * 57.3f / 10.0f;
        Vec2 to = hands.ScreenOf(down + Vec2{dir * offset, 0});
        to.x = std::clamp(to.x, screen.x * 0.02f, screen.x * 0.98f);
        hands.FingerMoveScreen(finger, to);
        co_await NextFrame();
    }
    hands.FingerUpScreen(finger, downScreen);
    co_await NextFrame();
    const Vec2 brake{screen.x * 0.5f, screen.y * 0.6f};
    const int still = hands.FingerDownScreen(brake);
    co_await engine::Seconds(0.6f);
    hands.FingerUpScreen(still, brake);
    co_await engine::Seconds(0.3f);
}

// Picks a part up where it lies, carries it along the points and holds it at the last one a
// moment before letting go, so the dragged body (which trails the finger) gets there.
engine::Routine Carry(PlayerHands& hands, Ref<Object> part, std::vector<Vec2> points, float seconds) {
    Object* p = part.get();
    if (!p || points.empty()) co_return;
    Vec2 at = p->position().xy();
    const int finger = hands.FingerDown(at);
    co_await NextFrame();
    for (const Vec2 to : points) {
        const Vec2 from = at;
        const int steps = std::max(1, static_cast<int>(seconds * 60 / static_cast<float>(points.size())));
        for (int i = 1; i <= steps; ++i) {
            at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            hands.FingerMove(finger, at);
            co_await NextFrame();
        }
    }
    co_await engine::Seconds(0.7f);
    hands.FingerUp(finger, at);
    co_await engine::Seconds(0.5f);
}

engine::Routine Play(PlayerHands& hands) {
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
        co_await RollTo(hands, ball, leg % 2 == 0 ? home + 48 : home, 14, 12);
    }
    if (!ball) co_return;
    // Back beside the parts lying in the snow.
    if (std::fabs(ball->position().x - home) > 5) co_await RollTo(hands, ball, home, 14, 12);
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
        // In from the side at the middle of the ball, where its outline meets its touch region.
        const Vec2 lift1{c.x + s * (r + 4), c.y + r + 2};
        const Vec2 shoulder{c.x + s * (r + 0.9f), c.y + 0.15f * r};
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

ScenePlayer WinterActivityScenePlayer() { return {Play, 120}; }

}  // namespace game
