// The orbit of the sun and the moon: the phase angle between rising and setting, and the body's
// place on its circle about the anchor.
#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "game/world/Clock.h"
#include "game/world/OrbitScript.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(OrbitTest, PhaseAngleOverTheDay) {
    struct Case {
        double rise, set, now;
        float degrees;
    } cases[] = {
        {0.25, 0.75, 0.5, 90},  {0.25, 0.75, 0.8, -90}, {0.25, 0.75, 0.25, 0}, {0.25, 0.75, 0.75, 180},
        {0.25, 0.75, 0.1, -90}, {0.8, 0.2, 0.9, 45},    {0.8, 0.2, 0.1, 135},  {0.8, 0.2, 0.5, -90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(game::OrbitScript::OrbitPhaseDegrees(c.rise, c.set, c.now), c.degrees, 1e-3)
            << c.rise << " " << c.set << " " << c.now;
}

TEST(OrbitTest, PlacesTheBodyOnItsCircle) {
    testing_support::TestWorld tw;
    engine::Object* o = tw->CreateObject("Sun");
    auto* orbit = o->AddComponent<game::OrbitScript>();
    orbit->orbitRadius = 4;
    orbit->anchorX = 1;
    orbit->anchorY = -2;
    orbit->setOrbitDegrees(90);
    EXPECT_NEAR(o->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(o->localPosition().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(o->localPosition().z, 10);
    orbit->SetOrbitProgress(0, 0.5f);
    EXPECT_NEAR(o->localPosition().x, -3, 1e-5);
    // The sun (05:30 to 20:00) at noon is a little past its height.
    orbit->SetOrbitPhase(game::Clock(5, 30, 0, 0.0, 0), game::Clock(20, 0, 0, 0.0, 0),
                         game::Clock(12, 45, 0, 0.0, 3));
    EXPECT_NEAR(o->localPosition().x, 1, 1e-4);
    EXPECT_NEAR(o->localPosition().y, 2, 1e-4);
}

}  // namespace
