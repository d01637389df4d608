// Plays "RoosterActivityScene" by touch, as a child would: taps the rooster to hear it crow and
// swipes up to make it jump, then taps every firefly and star it can see, round after round,
// until the eighth round is over; one out of view (the camera panned away) it pans back to.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/world/World.h"
#include "game/activities/RoosterGameFirefly.h"
#include "game/activities/RoosterGameStar.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;

// Creatures that show (not shrunk away) and stand inside the screen.
template <typename T>
void Visible(PlayerHands& hands, std::vector<Ref<Object>>& out) {
    const Vec2 size = hands.ScreenSize();
    for (T* c : hands.world().FindObjectsOfType<T>()) {
        Object& o = c->object();
        if (o.isDestroying() || o.localScale().x < 0.3f) continue;
        const Vec2 s = hands.ScreenOf(o.position().xy());
        if (s.x < size.x * 0.03f || s.x > size.x * 0.97f || s.y < size.y * 0.03f || s.y > size.y * 0.9f) continue;
        out.emplace_back(&o);
    }
}

// A creature of the round not tapped yet, wherever it is; null when there is none.
const Object* Waiting(PlayerHands& hands) {
    for (RoosterGameFirefly* f : hands.world().FindObjectsOfType<RoosterGameFirefly>())
        if (!f->IsTapped && !f->object().isDestroying()) return &f->object();
    for (RoosterGameStar* s : hands.world().FindObjectsOfType<RoosterGameStar>())
        if (!s->IsTapped && !s->object().isDestroying()) return &s->object();
    return nullptr;
}

engine::Routine PlayRoosterActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    co_await engine::Seconds(1.0f);
    // Hello, rooster: a crow, and a jump.
    if (Object* rooster = world.FindWithTag("Rooster")) {
        const Vec2 at = rooster->position().xy() + Vec2{0, 2.5f};
        co_await hands.Tap(at);
        co_await engine::Seconds(1.0f);
        const Vec2 up = at + Vec2{0, 6};
        co_await hands.Swipe(at, up);
        co_await engine::Seconds(1.5f);
    }
    // Each creature seen is tapped; between rounds the clock runs on and the sky is empty.
    std::vector<Ref<Object>> seen;
    for (int looks = 0; looks < 2000; ++looks) {
        seen.clear();
        Visible<RoosterGameFirefly>(hands, seen);
        Visible<RoosterGameStar>(hands, seen);
        if (seen.empty()) {
            // One still waiting beyond the view (the camera was panned away): pan back to it.
            if (const Object* away = Waiting(hands)) {
                const Vec2 size = hands.ScreenSize();
                const float towards = hands.ScreenOf(away->position().xy()).x < size.x * 0.5f ? 1.0f : -1.0f;
                const Vec2 from{size.x * 0.5f - towards * size.x * 0.2f, size.y * 0.6f};
                const Vec2 to{from.x + towards * size.x * 0.4f, from.y};
                // In screen points: a drag that followed world points would move with the camera.
                const int finger = hands.FingerDownScreen(from);
                for (int i = 1; i <= 20; ++i) {
                    co_await engine::NextFrame();
                    hands.FingerMoveScreen(finger, from + (to - from) * (static_cast<float>(i) / 20));
                }
                co_await engine::NextFrame();
                hands.FingerUpScreen(finger, to);
            }
            co_await engine::Seconds(0.25f);
            continue;
        }
        for (const Ref<Object>& c : seen) {
            if (!c || c->isDestroying() || c->localScale().x < 0.3f) continue;
            co_await hands.Tap(c->position().xy());
            co_await engine::Seconds(0.15f);
        }
    }
}

}  // namespace

ScenePlayer RoosterActivityScenePlayer() { return {PlayRoosterActivityScene, 150}; }

}  // namespace game
