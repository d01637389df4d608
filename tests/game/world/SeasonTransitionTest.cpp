/*
 * Checks the change from one season to the next, from the call to SetSeason to its completion
 * callback. The new season holds at once, while the manager spends six seconds on the show: an
 * overlay, its own music, a racing clock, input switched off and rising progress for the
 * observers. Input and clock speed come back at the end of those six seconds, and the callback
 * follows about half a second later. Further tests interrupt or overlap the transition, run it
 * with no manager, and start it while the scene is still being created.
 */
#include "game/world/SeasonChangeManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/TweenTargets.h"
#include "engine/data/Resources.h"
#include "game/input/InputController.h"
#include "game/world/ISeasonChangeable.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::Season;
using State = game::BackgroundMusicManager::State;

// Keeps each progress call together with the input state and the time at that moment. Both have
// changed by the time a test looks at the list, so they couldn't be read afterwards.
class RecordingSeasonObserver : public engine::Component, public game::ISeasonChangeable {
public:
    struct Call {
        Season from, to;
        float progress;
        bool inputEnabled;
        double time;
    };
    void OnSeasonTransitioningProgress(Season from, Season to, float progress) override {
        calls.push_back({from, to, progress, game::InputController::IsInputEnabled(), world().time().time()});
    }
    std::vector<Call> calls;
};

class SeasonTransitionTest : public world_test::WorldFixture {
protected:
    // The manager gets its overlay and music before the first frame, and that frame lets the
    // components start. Summer is set as the initial season, which plays no transition, so the
    // observer's list is still empty when a test begins.
    void SetUp() override {
        WorldFixture::SetUp();
        MakeCamera();
        engine::Object* musicObject = tw->CreateObject("GameMusic");
        music = musicObject->AddComponent<game::BackgroundMusicManager>();
        engine::Object* sceneObject = tw->CreateObject("SeasonChange");
        manager = sceneObject->AddComponent<game::SeasonChangeManager>();
        manager->overlayTemplate = tw->resources().LoadTemplate("Seasons/SeasonChangeOverlay");
        seasonMusic = sceneObject->AddComponent<engine::AudioSource>();
        seasonMusic->clip = "Seasons/SeasonChangeMusic";
        manager->seasonChangeMusic = seasonMusic;
        observer = tw->CreateObject("Ground")->AddComponent<RecordingSeasonObserver>();
        tw.Frames(1);
        season->SetInitialSeason(Season::SUMMER);
    }

    // Gives −1 when there is no overlay or it has no alpha, so that a missing overlay can't pass
    // for one that has faded to 0.
    float OverlayAlpha() const {
        auto* o = manager->overlay.get();
        auto* a = o ? o->GetComponent<engine::IAlphaTarget>() : nullptr;
        return a ? a->GetAlpha() : -1;
    }

    game::BackgroundMusicManager* music = nullptr;
    game::SeasonChangeManager* manager = nullptr;
    engine::AudioSource* seasonMusic = nullptr;
    RecordingSeasonObserver* observer = nullptr;
};

TEST_F(SeasonTransitionTest, PlaysSixSecondsWithTheClockRacingAndInputOff) {
    worldTime->SetClockSpeed(500);
    double start = tw.now();
    int completions = 0;
    double completedAt = -1;
    // The callback captures locals by reference, which works because the test runs on well past
    // the completion.
    season->SetSeason(Season::WINTER, [&] {
        ++completions;
        completedAt = tw.now() - start;
    });
    // The season is the new one at once; input is off at once.
    EXPECT_EQ(season->GetSeason(), Season::WINTER);
    EXPECT_FALSE(game::InputController::IsInputEnabled());
    EXPECT_EQ(music->CurrentState, State::CUSTOM);
    // The second half lets the test pass where the clip could not be loaded, since a source
    // without a clip has nothing to play.
    EXPECT_TRUE(seasonMusic->IsPlaying() || seasonMusic->LoadedClip() == nullptr);
    ASSERT_NE(manager->overlay.get(), nullptr);

    tw.Seconds(0.6f);
    EXPECT_NEAR(OverlayAlpha(), 1, 1e-5);
    tw.Seconds(2.4f);  // 3 s
    // Three seconds is the middle of the transition, where the clock is at its fastest. The margin
    // of 30 allows for the frame not falling exactly on the peak.
    EXPECT_NEAR(worldTime->GetCurrentClockSpeed(), game::SeasonChangeManager::kTopClockSpeed, 30);
    EXPECT_FALSE(game::InputController::IsInputEnabled());
    tw.Seconds(3.0f);  // 6 s
    // Near the end the ramp is only close to the old speed. A tenth of a second later the speed
    // has to be exactly 500, so it is set back and not left where the ramp stopped.
    EXPECT_NEAR(worldTime->GetCurrentClockSpeed(), 500, 30);
    tw.Seconds(0.1f);
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), 500);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    // Input is already back on here while the callback is still to come: the transition ends at 6
    // s and completion follows at about 6.5 s.
    EXPECT_EQ(completions, 0);

    tw.Seconds(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt, 6.5, 3 * testing_support::TestWorld::kFrame + 0.05);
    EXPECT_NEAR(OverlayAlpha(), 0, 1e-5);
    // One more second shows that the callback isn't called a second time.
    tw.Seconds(1);
    EXPECT_EQ(completions, 1);

    // Observers: rising progress from just above 0 to just above 1, with input off throughout.
    const auto& calls = observer->calls;
    // More than 300 calls in six seconds is over 50 a second, so the observers are told about once
    // a frame and not in a few large steps.
    ASSERT_GT(calls.size(), 300u);
    EXPECT_GT(calls.front().progress, 0);
    EXPECT_LT(calls.front().progress, 0.01f);
    // The last call comes from the frame that passes the six seconds, so its progress is a little
    // over 1. Observers have to cope with that, and can take a value of 1 or more as the end.
    EXPECT_GT(calls.back().progress, 1);
    EXPECT_LT(calls.back().progress, 1.01f);
    for (size_t i = 1; i < calls.size(); ++i) ASSERT_GT(calls[i].progress, calls[i - 1].progress);
    for (const auto& c : calls) {
        EXPECT_EQ(c.from, Season::SUMMER);
        EXPECT_EQ(c.to, Season::WINTER);
        EXPECT_FALSE(c.inputEnabled);
    }
    EXPECT_NEAR(calls.back().time - start, 6.0, 2 * testing_support::TestWorld::kFrame);
}

TEST_F(SeasonTransitionTest, TheClockRacesThroughAboutADay) {
    worldTime->SetClockSpeed(500);
    SetTime(12, 0);
    double before = worldTime->GetTime().GetNumberOfDays();
    season->SetSeason(Season::FALL);
    tw.Seconds(6.2f);
    double advanced = worldTime->GetTime().GetNumberOfDays() - before;
    // One day for the ramps, plus 3 s at 500 and the frames after.
    EXPECT_NEAR(advanced * 86400, 86400 + 3 * 500 + 0.2 * 500, 1500);
}

// Asking for the current season is not skipped. The caller still gets its callback, and observers
// are told a change from fall to fall, so they can't rely on the two seasons being different.
TEST_F(SeasonTransitionTest, TheSameSeasonAgainStillPlays) {
    season->SetInitialSeason(Season::FALL);
    int completions = 0;
    season->SetSeason(Season::FALL, [&] { ++completions; });
    EXPECT_FALSE(game::InputController::IsInputEnabled());
    tw.Seconds(7);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(observer->calls.empty());
    EXPECT_EQ(observer->calls.front().from, Season::FALL);
    EXPECT_EQ(observer->calls.front().to, Season::FALL);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
}

TEST_F(SeasonTransitionTest, ASpeedSetDuringTheTransitionIsTheSpeedItReturnsTo) {
    worldTime->SetClockSpeed(0);
    season->SetSeason(Season::SPRING);
    // An activity scene sets its fast clock right after asking for its season.
    worldTime->SetClockSpeed(game::WorldTime::FAST_CLOCK_SPEED);
    tw.Seconds(1);
    // One second in, the race still runs on top of the speed that was just set, so setting a speed
    // doesn't stop it.
    EXPECT_GT(worldTime->GetCurrentClockSpeed(), 1000);
    tw.Seconds(6);
    // The speed it goes back to is the latest one asked for. Going back to the speed from before
    // the transition would leave this clock standing at 0.
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), game::WorldTime::FAST_CLOCK_SPEED);
}

// The manager holds the input and the clock for the length of the show, so it has to give both
// back when it is destroyed in the middle. Otherwise the game would stay deaf to touches with a
// racing clock.
TEST_F(SeasonTransitionTest, AManagerThatGoesMidwayGivesBackTheInputAndTheClock) {
    worldTime->SetClockSpeed(500);
    season->SetSeason(Season::WINTER);
    tw.Seconds(2);
    ASSERT_FALSE(game::InputController::IsInputEnabled());
    tw->Destroy(&manager->object());
    tw.Frames(2);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), 500);
    // A speed set now has to stick, which shows that nothing left over from the transition is
    // still driving the clock.
    worldTime->SetClockSpeed(0);
    tw.Frames(1);
    EXPECT_EQ(worldTime->GetCurrentClockSpeed(), 0);
}

// The second change begins one second into the first. Both callers still have to get their
// callback, so the first one's must not be lost when the second takes over.
TEST_F(SeasonTransitionTest, TwoTransitionsInARowEachCompleteAndInputReturns) {
    int completions = 0;
    season->SetSeason(Season::FALL, [&] { ++completions; });
    tw.Seconds(1);
    season->SetSeason(Season::WINTER, [&] { ++completions; });
    tw.Seconds(8);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    // Switching input off is counted, so each switch off needs its own switch on. A count left
    // above 0 here would keep input off for good.
    EXPECT_EQ(game::InputController::InputDisabledCount(), 0);
    // This test sets no speed, so the clock must end at 0. If the second transition had taken the
    // racing speed for the normal one, it would return to that instead.
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), 0);
}

TEST(SeasonTest, NextSeasonWrapsAndUndefinedGivesSpring) {
    EXPECT_EQ(game::WorldSeason::NextSeason(Season::SPRING), Season::SUMMER);
    EXPECT_EQ(game::WorldSeason::NextSeason(Season::SUMMER), Season::FALL);
    EXPECT_EQ(game::WorldSeason::NextSeason(Season::FALL), Season::WINTER);
    EXPECT_EQ(game::WorldSeason::NextSeason(Season::WINTER), Season::SPRING);
    // The cast makes a value outside the four seasons, which has to give spring and not run on to
    // 18.
    EXPECT_EQ(game::WorldSeason::NextSeason(static_cast<Season>(17)), Season::SPRING);
}

// The skins of skeletons and the scene data's season words are one set of names.
TEST(SeasonTest, NamesReadBackAsTheirSeason) {
    const std::pair<Season, const char*> names[] = {
        {Season::SPRING, "spring"}, {Season::SUMMER, "summer"}, {Season::FALL, "fall"}, {Season::WINTER, "winter"}};
    // Checked in both directions, so a name changed on one side only is caught. A word that isn't
    // one of the four gives an empty result and not some default season.
    for (const auto& [season, name] : names) {
        EXPECT_STREQ(game::SeasonName(season), name);
        EXPECT_EQ(game::SeasonFromName(name), season) << name;
    }
    EXPECT_EQ(game::SeasonFromName("autumn"), std::nullopt);
}

// The plain fixture with no season change manager added, so there is nobody to play the
// transition.
class SeasonWithoutManagerTest : public world_test::WorldFixture {};

TEST_F(SeasonWithoutManagerTest, ChangesSilentlyAndCompletesAtOnce) {
    int completions = 0;
    // Without a manager the callback runs before SetNextSeason returns, so callers must be ready
    // for it inside their own call.
    season->SetNextSeason([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(season->GetSeason(), Season::SUMMER);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    season->SetInitialSeason(Season::WINTER);
    EXPECT_EQ(season->GetSeason(), Season::WINTER);
}

// A scene that sets its season while it is being built: the manager and the season-aware
// objects have not started yet.
class SeasonAtSceneCreationTest : public world_test::WorldFixture {};

// Asks for winter from its creation step, the earliest point a component can. The callback
// captures this, so the component has to outlive the transition.
class SetsSeasonAtCreation : public engine::Component {
public:
    void OnCreate() override {
        world().FindObjectOfType<game::WorldSeason>()->SetSeason(Season::WINTER, [this] { ++completions; });
    }
    int completions = 0;
};

TEST_F(SeasonAtSceneCreationTest, TheTransitionPlaysWithItsOverlay) {
    MakeCamera();
    season->SetInitialSeason(Season::SUMMER);
    // As a scene load: everything built and bound first, then every creation step in order.
    tw->BeginBatch();
    // Created first, so its creation step comes before those of the manager and the observer. That
    // order is the hard case: the season is asked for before either of them has been set up.
    auto* controller = tw->CreateObject("Controller")->AddComponent<SetsSeasonAtCreation>();
    auto* manager = tw->CreateObject("SeasonChange")->AddComponent<game::SeasonChangeManager>();
    manager->overlayTemplate = tw->resources().LoadTemplate("Seasons/SeasonChangeOverlay");
    auto* observer = tw->CreateObject("Ground")->AddComponent<RecordingSeasonObserver>();
    // The held creation steps run here, after the overlay template was bound. The checks below
    // follow with no frame in between, so the overlay and the switched off input have to be there
    // already.
    tw->EndBatch();

    EXPECT_EQ(season->GetSeason(), Season::WINTER);
    ASSERT_NE(manager->overlay.get(), nullptr);
    EXPECT_FALSE(game::InputController::IsInputEnabled());
    tw.Seconds(7);
    EXPECT_EQ(controller->completions, 1);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    ASSERT_FALSE(observer->calls.empty());
    // The observer was created after the request was made and still has to follow the transition
    // through to its end.
    EXPECT_GT(observer->calls.back().progress, 1);
    // Only the missing season music is reported.
    for (const auto& line : tw.ErrorLines())
        EXPECT_NE(line.find("season change music"), std::string::npos) << line;
}

}  // namespace
