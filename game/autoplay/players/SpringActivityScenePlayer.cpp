// Plays "SpringActivityScene" by touch, as a child would: picks up the watering can, carries it
// over the garden bed and sways it there while it pours; when the can tilts back empty, sets it
// down under the rain cloud, taps the cloud for rain, waits until the water in the can's window
// is back at the top, and goes back to the bed.
#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

engine::Vec2 Where(const engine::Object* o) { return o ? o->position().xy() : engine::Vec2{}; }

// Moves a held finger from a to b over the seconds, a step a frame.
engine::Routine Carry(PlayerHands& hands, int finger, engine::Vec2 a, engine::Vec2 b, float seconds) {
    const int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 p = a + (b - a) * t;
        hands.FingerMove(finger, p);
        co_await engine::NextFrame();
    }
}

bool Raining(const engine::Object* cloud) {
    const engine::Object* rain = cloud ? cloud->FindChild("Rain") : nullptr;
    const auto* ps = rain ? rain->GetComponent<engine::ParticleSystem>() : nullptr;
    return ps && ps->isEmitting();
}

bool Tilted(const engine::Object* can) {
    if (!can) return false;
    const float r = std::fmod(std::fabs(can->rotation()), 360.0f);
    return r > 20 && r < 340;
}

// The veil of a season change covers the scene (and holds the input) while it is up.
bool Veiled(engine::World& world) {
    const engine::Object* veil = world.Find("SeasonChangeOverlay");
    const auto* sprite = veil && veil->activeInHierarchy() ? veil->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->color.a > 0.02f;
}

engine::Routine PlaySpringActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    co_await engine::Seconds(1.0f);
    for (float waited = 0; Veiled(world) && waited < 10; waited += 0.25f) co_await engine::Seconds(0.25f);
    engine::Object* can = world.Find("WateringCan");
    engine::Object* bed = world.Find("WateringGame/BedArea");  // the dug bed of the lawn
    engine::Object* cloud = world.Find("RainCloud");
    if (!can || !bed || !cloud) co_return;
    engine::Object* water = can->FindChild("Water");
    const float fullLevel = water ? water->localPosition().y : 0;  // the can starts full

    for (;;) {
        // Pick the can up and carry it over the bed, high enough for the shower to spread.
        engine::Vec2 from = Where(can);
        const int finger = hands.FingerDown(from);
        co_await engine::NextFrame();
        const engine::Vec2 over = Where(bed) + engine::Vec2{2.0f, 8.5f};
        co_await Carry(hands, finger, from, over, 1.2f);
        // Sway over the bed while the can pours; it tilts back when it runs dry.
        co_await engine::Seconds(0.6f);
        float t = 0;
        while (Tilted(can) && t < 20) {
            const engine::Vec2 p = over + engine::Vec2{10.0f * std::sin(t * 0.9f), 0};
            hands.FingerMove(finger, p);
            co_await engine::NextFrame();
            t += world.time().deltaTime();
        }
        // Empty: under the cloud, set it down, ask for rain and wait until it is full again.
        // Set down gently: held still low over the grass so it does not fly off when let go.
        const engine::Vec2 under = {Where(cloud).x + 1.0f, Where(can).y - 3.0f};
        co_await Carry(hands, finger, Where(can), under, 1.2f);
        co_await engine::Seconds(0.6f);
        hands.FingerUp(finger, under);
        co_await engine::Seconds(0.8f);
        if (!Raining(cloud)) co_await hands.Tap(Where(cloud));
        float waited = 0;
        while (water && water->localPosition().y < fullLevel - 0.01f && waited < 12) {
            co_await engine::Seconds(0.25f);
            waited += 0.25f;
        }
        if (Raining(cloud)) co_await hands.Tap(Where(cloud));
        co_await engine::Seconds(0.5f);
    }
}

}  // namespace

ScenePlayer SpringActivityScenePlayer() { return {PlaySpringActivityScene, 180}; }

}  // namespace game
