/*
 * Checks how weather and season changes reach the things that show them: a tappable rain cloud,
 * snow and leaf emitters, and a hint that turns the weather to rain. The fixture's weather and
 * season components make the changes, and observers are reached without a test registering them.
 * Time moves only through tw.Frames and tw.Seconds, so what a check sees depends on the frames run
 * before it. Taps are direct calls to OnTouchUp, so no touch input is simulated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Resources.h"
#include "game/world/ChangeToWeatherCloudHint.h"
#include "game/world/IWeatherObserver.h"
#include "TestSkeleton.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/WeatherCloudBehavior.h"
#include "game/world/WeatherEffectScript.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::Season;
using game::Weather;

// Being a component on an active object is enough to be told; the tests below never register it.
class WeatherRecorder : public engine::Component, public game::IWeatherObserver {
public:
    // Keeps repeats and order, so a test can tell one notification from two with the same weather.
    void OnWeatherChanged(Weather w) override { seen.push_back(w); }
    std::vector<Weather> seen;
};

class WeatherTest : public world_test::WorldFixture {};

// The second call changes only the intensity, from 0.3 to 0.7, and must still be announced: an
// observer told only of a new kind of weather would miss it.
TEST_F(WeatherTest, SetWeatherTellsEveryActiveObserverEachTime) {
    auto* a = tw->CreateObject("A")->AddComponent<WeatherRecorder>();
    auto* off = tw->CreateObject("Off")->AddComponent<WeatherRecorder>();
    off->object().SetActive(false);
    weather->SetWeather(Weather::CLOUDS, 0.3f, 1);
    weather->SetWeather(Weather::CLOUDS, 0.7f, 1);
    EXPECT_EQ(weather->GetWeather(), Weather::CLOUDS);
    EXPECT_FLOAT_EQ(weather->GetWeatherIntensity(), 0.7f);
    EXPECT_EQ(a->seen, (std::vector<Weather>{Weather::CLOUDS, Weather::CLOUDS}));
    EXPECT_TRUE(off->seen.empty());
}

class RainCloudTest : public world_test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Object* cloudObject = tw->CreateObject("RainCloud");
        // Both names are needed, since the tests read "idle_eyes" back on track 1 and
        // "reaction_tap" on track 2.
        anim = testing_support::AddTestSkeleton(*cloudObject, {"idle_eyes", "reaction_tap"});
        rain = tw->CreateObject("Rain", cloudObject)->AddComponent<engine::ParticleSystem>();
        cloud = cloudObject->AddComponent<game::WeatherCloudBehavior>();
        cloud->rainEmitter = &rain->object();
        cloud->OnCreate();  // scene data would have bound the emitter before creation
        // Runs the cloud's start, so that each test begins with a cloud already idling and dry.
        tw.Frames(1);
    }
    engine::SkeletonAnimation* anim = nullptr;
    engine::ParticleSystem* rain = nullptr;
    game::WeatherCloudBehavior* cloud = nullptr;
};

TEST_F(RainCloudTest, ATapTogglesTheRainAndTapsDuringTheCoolDownAreIgnored) {
    EXPECT_FALSE(cloud->IsRaining());
    EXPECT_EQ(rain->rateOverTime, 0);
    EXPECT_EQ(anim->CurrentAnimationName(1), "idle_eyes");

    cloud->OnTouchUp(true);
    EXPECT_TRUE(cloud->IsRaining());
    EXPECT_EQ(rain->rateOverTime, game::WeatherCloudBehavior::kRainRate);
    EXPECT_EQ(anim->CurrentAnimationName(2), "reaction_tap");
    tw.Seconds(0.5f);
    EXPECT_GT(rain->particleCount(), 0);

    // Together with the half second above this makes 1 s since the accepted tap. The cool-down
    // therefore has to end somewhere between 1 s and 2 s after it.
    tw.Seconds(0.5f);
    cloud->OnTouchUp(true);  // 1 s after: cooling down
    EXPECT_TRUE(cloud->IsRaining());
    cloud->OnTouchUp(false);  // not a tap
    EXPECT_TRUE(cloud->IsRaining());

    tw.Seconds(1.0f);  // 2 s after the first
    cloud->OnTouchUp(true);
    EXPECT_FALSE(cloud->IsRaining());
    EXPECT_EQ(rain->rateOverTime, 0);
    // Restarted: the drops in flight are gone.
    EXPECT_EQ(rain->particleCount(), 0);
}

// The cool-down has to run out while the object is inactive. If it were counted by something that
// stops with the object, the second tap would be ignored and the cloud would still be raining.
TEST_F(RainCloudTest, TheCoolDownSurvivesTheCloudBeingSwitchedOffAndOn) {
    cloud->OnTouchUp(true);
    cloud->object().SetActive(false);
    tw.Seconds(2.5f);
    cloud->object().SetActive(true);
    cloud->OnTouchUp(true);
    EXPECT_FALSE(cloud->IsRaining());
}

class WeatherEffectTest : public world_test::WorldFixture {
protected:
    // Sets the season before the effects exist, so they can only learn it at their start. The
    // start itself waits for the caller's next frame, which leaves room to act before it. A second
    // call repoints `snow` and `leaves` to the new emitters, while the earlier effects stay in the
    // world.
    game::WeatherEffectScript* MakeEffects(Season current) {
        season->SetInitialSeason(current);
        engine::Object* o = tw->CreateObject("WeatherEffects");
        snow = tw->CreateObject("Snow", o)->AddComponent<engine::ParticleSystem>();
        leaves = tw->CreateObject("Leaves", o)->AddComponent<engine::ParticleSystem>();
        auto* fx = o->AddComponent<game::WeatherEffectScript>();
        // The emitters have to be set before OnCreate is called by hand, as in RainCloudTest.
        fx->snowEmitter = &snow->object();
        fx->leavesEmitter = &leaves->object();
        fx->OnCreate();
        return fx;
    }
    // For tests that let a transition run over time; the others set the season outright or pass
    // progress in by hand.
    void AddManager() {
        MakeCamera();
        auto* m = tw->CreateObject("SeasonChange")->AddComponent<game::SeasonChangeManager>();
        m->overlayTemplate = tw->resources().LoadTemplate("Seasons/SeasonChangeOverlay");
    }
    engine::ParticleSystem *snow = nullptr, *leaves = nullptr;
};

TEST_F(WeatherEffectTest, SnowOnlyAboveProgressPointEightIntoWinter) {
    auto* fx = MakeEffects(Season::SUMMER);
    AddManager();
    // Lets the effects and the manager start before the season changes.
    tw.Frames(1);
    EXPECT_FALSE(fx->isSnowing());

    season->SetSeason(Season::WINTER);
    tw.Seconds(4.7f);  // progress about 0.78
    EXPECT_FALSE(fx->isSnowing());
    tw.Seconds(0.3f);  // about 0.83
    EXPECT_TRUE(fx->isSnowing());
    EXPECT_FLOAT_EQ(snow->rateOverTime, game::WeatherEffectScript::kSnowRate);
    EXPECT_FALSE(fx->areLeavesFalling());
    // Now 7 s in, past the end of the transition: the snow has to outlast it.
    tw.Seconds(2);
    EXPECT_TRUE(fx->isSnowing());

    // Out of winter: the snow stops once the next transition begins.
    season->SetSeason(Season::SPRING);
    tw.Frames(1);
    EXPECT_FALSE(fx->isSnowing());
    // Longer than a whole transition, so neither emitter may come on late in spring.
    tw.Seconds(7);
    EXPECT_FALSE(fx->isSnowing());
    EXPECT_FALSE(fx->areLeavesFalling());
}

TEST_F(WeatherEffectTest, LeavesFromProgressPointEightIntoFall) {
    auto* fx = MakeEffects(Season::SUMMER);
    AddManager();
    tw.Frames(1);
    season->SetSeason(Season::FALL);
    tw.Seconds(4.7f);
    EXPECT_FALSE(fx->areLeavesFalling());
    // 7.2 s in all, so this looks at the finished transition rather than at the exact moment the
    // leaves begin.
    tw.Seconds(2.5f);
    EXPECT_TRUE(fx->areLeavesFalling());
    EXPECT_FALSE(fx->isSnowing());
    tw.Seconds(1);
    EXPECT_GT(leaves->particleCount(), 0);
}

TEST_F(WeatherEffectTest, AWinterSceneSnowsFromTheStartAndAFallSceneHasLeaves) {
    auto* winter = MakeEffects(Season::WINTER);
    tw.Frames(1);
    EXPECT_TRUE(winter->isSnowing());
    EXPECT_FALSE(winter->areLeavesFalling());

    // The winter effects are still in the world here, but only the new ones are checked from now
    // on.
    auto* fall = MakeEffects(Season::FALL);
    tw.Frames(1);
    EXPECT_FALSE(fall->isSnowing());
    EXPECT_TRUE(fall->areLeavesFalling());
}

TEST_F(WeatherEffectTest, TakesTheWorldWeatherAtStartAndFollowsChanges) {
    // Set before the effects exist, so no notification can reach them and they have to read the
    // weather at their start.
    weather->SetWeather(Weather::CLOUDY_FULL, 1, 0);
    auto* fx = MakeEffects(Season::SUMMER);
    tw.Frames(1);
    EXPECT_EQ(fx->currentWeather, Weather::CLOUDY_FULL);
    // No frame runs before the check: the change has to arrive within the SetWeather call.
    weather->SetWeather(Weather::RAINING, 1, 0);
    EXPECT_EQ(fx->currentWeather, Weather::RAINING);
}

TEST_F(WeatherEffectTest, LeavesEnterFromTheLeftEdgeOfTheView) {
    // The camera comes first so that the effects can find the view when they start. With half a
    // view of 8 by 5 around the origin, x = -8 is the left edge and y = 4 is one unit below the
    // top.
    MakeCamera();
    auto* fx = MakeEffects(Season::FALL);
    tw.Frames(1);
    engine::Vec3 p = fx->leavesEmitter->localPosition();
    EXPECT_FLOAT_EQ(p.x, -8);
    EXPECT_FLOAT_EQ(p.y, 4);
}

// Progress can arrive before the effects have started (a scene setting its season while it is
// built); the start must not then show the season at full progress.
TEST_F(WeatherEffectTest, ProgressBeforeItsOwnStartIsKept) {
    auto* fx = MakeEffects(Season::SUMMER);
    // The season already reads WINTER while the progress is only 0.1. A start that went by the
    // season alone would snow at once; keeping the 0.1 holds the snow back until 0.9 arrives.
    season->SetInitialSeason(Season::WINTER);
    fx->OnSeasonTransitioningProgress(Season::SUMMER, Season::WINTER, 0.1f);
    tw.Frames(1);  // start
    EXPECT_FALSE(fx->isSnowing());
    fx->OnSeasonTransitioningProgress(Season::SUMMER, Season::WINTER, 0.9f);
    EXPECT_TRUE(fx->isSnowing());
}

class CloudHintTest : public world_test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        hint = tw->CreateObject("Hint")->AddComponent<game::ChangeToWeatherCloudHint>();
        recorder = tw->CreateObject("Pond")->AddComponent<WeatherRecorder>();
        tw.Frames(1);
    }
    game::ChangeToWeatherCloudHint* hint = nullptr;
    WeatherRecorder* recorder = nullptr;
};

// Follows one hint through its whole cycle. Only a tap in VISIBLE acts, so the taps made in the
// other states check that neither the state nor the weather is touched.
TEST_F(CloudHintTest, GoesThroughItsFiveStates) {
    using S = game::ChangeToWeatherCloudHint::State;
    EXPECT_EQ(hint->state, S::HIDDEN);
    EXPECT_FLOAT_EQ(hint->object().localScale().x, 0);

    hint->Appear();
    EXPECT_EQ(hint->state, S::APPEARING);
    tw.Seconds(0.4f);
    hint->OnTouchUp(true);  // still growing: nothing
    EXPECT_EQ(hint->state, S::APPEARING);
    EXPECT_TRUE(recorder->seen.empty());
    // 0.9 s since Appear, by which time the growth to scale 2 must be over.
    tw.Seconds(0.5f);
    EXPECT_EQ(hint->state, S::VISIBLE);
    EXPECT_FLOAT_EQ(hint->object().localScale().x, 2);

    hint->OnTouchUp(false);  // a long press: nothing
    EXPECT_EQ(hint->state, S::VISIBLE);

    hint->OnTouchUp(true);
    EXPECT_EQ(hint->state, S::ACTION);
    EXPECT_EQ(weather->GetWeather(), Weather::RAINING);
    EXPECT_FLOAT_EQ(weather->GetWeatherIntensity(), 0.5f);
    EXPECT_EQ(recorder->seen, std::vector<Weather>{Weather::RAINING});
    hint->OnTouchUp(true);  // once is enough
    EXPECT_EQ(recorder->seen.size(), 1u);

    tw.Seconds(0.7f);  // 0.1 s delay + 0.5 s punch
    EXPECT_EQ(hint->state, S::DISAPPEARING);
    // Shrinking takes its own time after the punch; the scale is compared with a tolerance because
    // an animated value may end a rounding error away from 0.
    tw.Seconds(0.5f);
    EXPECT_EQ(hint->state, S::HIDDEN);
    EXPECT_NEAR(hint->object().localScale().x, 0, 1e-5);
}

// Disappear comes 0.2 s into the growth. If the growth kept running beside the shrinking, it could
// end last and leave the hint visible at full scale.
TEST_F(CloudHintTest, DisappearingWhileAppearingEndsHidden) {
    using S = game::ChangeToWeatherCloudHint::State;
    hint->Appear();
    tw.Seconds(0.2f);
    hint->Disappear();
    tw.Seconds(1);
    EXPECT_EQ(hint->state, S::HIDDEN);
    EXPECT_NEAR(hint->object().localScale().x, 0, 1e-5);
}

}  // namespace
