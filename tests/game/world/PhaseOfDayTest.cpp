/*
 * Checks how a time of day becomes a blend between two phases, and how that blend colours the
 * scene. PhaseAt turns a clock into a pair of phases and a value from 0 to 1, and GetMajorPhase
 * reduces that to one phase by a threshold. These two are tested without a world. The fixture
 * tests then set the world's clock and follow the same blend into the sky sprite, the graphics
 * manager's settings and the camera's post-processing stage, which has to agree with those
 * settings.
 */
#include "game/world/WorldTimePhaseOfDay.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/WorldTimeGraphicsManager.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::Clock;
using game::PhaseOfDay;
using Phase = game::WorldTimePhaseOfDay::TransitionPhase;

// The value is the share of the transition that has passed: 05:30 is half of 05:00 to 06:00, so
// 0.5. Outside a transition both phases are the same and the value is 1. The edges matter most:
// 07:00:00 still names the blend from sunrise to day, finished at 1, and one second later it is
// plain day.
TEST(PhaseOfDayTest, TheDayAsATable) {
    struct Case {
        int h, m, s;
        PhaseOfDay from, to;
        float value;
    } cases[] = {
        {0, 0, 0, PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1},
        {3, 0, 0, PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1},
        {5, 0, 0, PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, 0},
        {5, 30, 0, PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, 0.5f},
        // At 06:00 sharp the later transition wins.
        {6, 0, 0, PhaseOfDay::SUNRISE, PhaseOfDay::DAY, 0},
        {7, 0, 0, PhaseOfDay::SUNRISE, PhaseOfDay::DAY, 1},
        {7, 0, 1, PhaseOfDay::DAY, PhaseOfDay::DAY, 1},
        {12, 0, 0, PhaseOfDay::DAY, PhaseOfDay::DAY, 1},
        {18, 0, 0, PhaseOfDay::DAY, PhaseOfDay::SUNSET, 0.5f},
        {19, 0, 0, PhaseOfDay::SUNSET, PhaseOfDay::SUNSET, 1},
        {20, 45, 0, PhaseOfDay::SUNSET, PhaseOfDay::NIGHT, 0.5f},
        {21, 0, 0, PhaseOfDay::SUNSET, PhaseOfDay::NIGHT, 1},
        {22, 0, 0, PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1},
        {23, 59, 59, PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1},
    };
    for (const auto& c : cases) {
        Phase p = game::WorldTimePhaseOfDay::PhaseAt(Clock(c.h, c.m, c.s, 0.0, 3));
        EXPECT_EQ(p.transitioningFrom, c.from) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(p.transitioningTo, c.to) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_FLOAT_EQ(p.transitionValue, c.value) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(PhaseOfDayTest, MajorPhaseFollowsTheThreshold) {
    Phase half = game::WorldTimePhaseOfDay::PhaseAt(Clock(5, 30, 0, 0.0, 0));
    Phase late = game::WorldTimePhaseOfDay::PhaseAt(Clock(5, 50, 0, 0.0, 0));
    // The value at 05:30 is 0.5. Below the threshold the old phase counts, and a value equal to
    // the threshold already gives the new one. At 05:50 the value is 50/60, about 0.83, which
    // passes 0.8.
    EXPECT_EQ(half.GetMajorPhase(0.8f), PhaseOfDay::NIGHT);
    EXPECT_EQ(half.GetMajorPhase(0.5f), PhaseOfDay::SUNRISE);
    EXPECT_EQ(late.GetMajorPhase(0.8f), PhaseOfDay::SUNRISE);
    // A phase that was never filled in reads as sunrise.
    EXPECT_EQ(Phase{}.GetMajorPhase(0.5f), PhaseOfDay::SUNRISE);
}

class PhaseOfDayWorldTest : public world_test::WorldFixture {};

TEST_F(PhaseOfDayWorldTest, FollowsTheWorldClockEveryFrame) {
    SetTime(20, 45);
    Phase p = phaseOfDay->GetCurrentTransitionPhase();
    EXPECT_EQ(p.transitioningFrom, PhaseOfDay::SUNSET);
    EXPECT_EQ(p.transitioningTo, PhaseOfDay::NIGHT);
    EXPECT_FLOAT_EQ(p.transitionValue, 0.5f);
}

TEST_F(PhaseOfDayWorldTest, SetPhaseOfDayGoesToMidnightOfTheNextDay) {
    for (PhaseOfDay target : {PhaseOfDay::NIGHT, PhaseOfDay::DAY}) {
        // Set again for each target, so both passes start from 14:00 on day 2 and have to land on
        // day 3. Without it the second pass would start from the first one's midnight.
        worldTime->SetTime(Clock(14, 0, 0, 0.0, 2));
        phaseOfDay->SetPhaseOfDay(target, target == PhaseOfDay::NIGHT ? 0.5f : 0.9f);
        Clock t = worldTime->GetTime();
        EXPECT_EQ(t.dayNumber(), 3);
        EXPECT_EQ(t.hour(), 0);
        EXPECT_EQ(t.minute(), 0);
        EXPECT_EQ(t.second(), 0);
    }
}

TEST_F(PhaseOfDayWorldTest, SkyAndPostProcessingAtSixInTheEvening) {
    auto* stage = MakeCamera()->AddComponent<engine::PostProcessing>();
    engine::Object* sky = tw->CreateObject("Sky");
    auto* sprite = sky->AddComponent<engine::SpriteRenderer>();
    auto* graphics = tw->CreateObject("Graphics")->AddComponent<game::WorldTimeGraphicsManager>();
    graphics->skyBackground = sky;
    SetTime(18, 0);
    tw.Frames(1);

    EXPECT_NEAR(sprite->color.r, 1.0f, 1e-5);
    // At 18:00 the blend from day to sunset is at 0.5, so each channel lies midway between its two
    // ends: green between 255 and 150 is 202.5, or about 0.794.
    EXPECT_NEAR(sprite->color.g, (255 + 150) / 2.0f / 255, 1e-5);
    EXPECT_NEAR(sprite->color.b, (255 + 100) / 2.0f / 255, 1e-5);
    EXPECT_NEAR(sprite->color.a, 1.0f, 1e-5);
    const auto& pp = graphics->postProcess;
    EXPECT_TRUE(pp.bloom.enabled);
    EXPECT_TRUE(pp.vignette.enabled);
    // Halfway into the evening: a light warm wash that leaves the scene's colours readable.
    EXPECT_NEAR(pp.vignette.color.a, 0.15f, 1e-5);
    EXPECT_NEAR(pp.bloom.threshold, 0.975f, 1e-5);
    EXPECT_EQ(graphics->colorizeColor32, (engine::Color32{255, 120, 40, 20}));
    EXPECT_NEAR(pp.colorize.color.a, 20 / 255.0f, 1e-5);
    // The camera's post-processing stage gets the same.
    EXPECT_TRUE(stage->bloomEnabled);
    // The stage holds its own copies of the settings, so they are checked one by one against the
    // same numbers as above.
    EXPECT_TRUE(stage->vignetteEnabled);
    EXPECT_NEAR(stage->vignetteColor.a, 0.15f, 1e-5);
    EXPECT_NEAR(stage->bloomThreshold, 0.975f, 1e-5);
    EXPECT_NEAR(stage->colorizeColor.g, 120 / 255.0f, 1e-5);
    EXPECT_NEAR(stage->colorizeColor.a, 20 / 255.0f, 1e-5);

    SetTime(23, 0);
    // The night: a navy sky (blue above red and green) and a deep blue wash.
    EXPECT_NEAR(sprite->color.r, 50 / 255.0f, 1e-5);
    // Only the order of the channels is fixed here, which leaves the exact green and blue of the
    // night sky free to be tuned.
    EXPECT_GT(sprite->color.b, sprite->color.g);
    EXPECT_GT(sprite->color.g, sprite->color.r);
    EXPECT_NEAR(pp.vignette.color.a, 0.5f, 1e-5);
    EXPECT_NEAR(pp.bloom.threshold, 0.9f, 1e-5);
    EXPECT_EQ(graphics->colorizeColor32, (engine::Color32{10, 22, 64, 140}));
    // A scene drawn in night colours already takes less of the wash, in the same blue.
    graphics->washScale = 0.5f;
    tw.Frames(1);
    // washScale acts on the alpha alone: 140 × 0.5 = 70, while 10, 22 and 64 stay as they were.
    EXPECT_EQ(graphics->colorizeColor32, (engine::Color32{10, 22, 64, 70}));
    EXPECT_NEAR(stage->colorizeColor.a, 70 / 255.0f, 1e-5);
}

}  // namespace
