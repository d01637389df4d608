// What each scene's controller leaves the world as, opened from a given season with the clock
// at a marked speed and the menu music on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/input/FingerGuide.h"
#include "game/input/InputController.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/WorldTime.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

using game::Season;
using State = game::BackgroundMusicManager::State;

constexpr float kMarkedSpeed = 7;  // a speed no controller sets
constexpr float kFast = game::WorldTime::FAST_CLOCK_SPEED;
constexpr float kNormal = game::WorldTime::normalClockSpeed;

struct WorldCase {
    std::string scene;
    Season from;
    Season season;    // after the scene has opened
    bool transition;  // a season transition plays as it opens
    float speed;      // once any transition is over
    bool gameMusic;   // the music went to GAME
    bool midnight = false;
};

void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.scene << " from season " << static_cast<int>(c.from);
}

class ControllerWorldTest : public ActivityWorld, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(ControllerWorldTest, LeavesTheWorldAsTheSceneNeedsIt) {
    const WorldCase& c = GetParam();
    season->SetInitialSeason(c.from);
    worldTime->SetClockSpeed(kMarkedSpeed);
    music->SetState(State::MAIN_MENU);
    Seconds(1);

    Open(c.scene);
    EXPECT_EQ(season->GetSeason(), c.season) << "the season is set as the scene opens";
    auto* manager = tw->FindObjectOfType<game::SeasonChangeManager>();
    EXPECT_EQ(manager && manager->isTransitioning(), c.transition);
    // A finger guide that shows the scene's first gesture may hold input off for its first run too.
    bool guideHoldsInput = false;
    for (auto* g : tw->FindObjectsOfType<game::FingerGuide>()) guideHoldsInput |= g->holdsInputDisable();
    EXPECT_EQ(game::InputController::IsInputEnabled(), !c.transition && !guideHoldsInput);
    if (c.midnight) {
        game::Clock t = worldTime->GetTime();
        EXPECT_EQ(t.dayNumber(), 1);
        EXPECT_EQ(t.hour(), 0);
        EXPECT_EQ(t.minute(), 0);
    }

    Seconds(7);  // past any transition
    EXPECT_EQ(season->GetSeason(), c.season);
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), c.speed);
    EXPECT_EQ(music->CurrentState, c.gameMusic ? State::GAME : State::MAIN_MENU);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

const WorldCase kCases[] = {
    {"ForestScene", Season::WINTER, Season::WINTER, false, kNormal, true},
    {"TreeFriendScene", Season::FALL, Season::FALL, false, kFast, true},
    {"RoosterActivityScene", Season::SUMMER, Season::SUMMER, false, kMarkedSpeed, false},
    {"ShyFlyScene", Season::SPRING, Season::SPRING, false, kFast, false},
    {"WinterActivityScene", Season::SUMMER, Season::WINTER, true, kFast, false},
    {"WinterActivityScene", Season::WINTER, Season::WINTER, false, kFast, false},
    {"FallActivityScene", Season::SPRING, Season::FALL, true, kFast, false},
    {"FallActivityScene", Season::FALL, Season::FALL, false, kFast, false},
    {"SpringActivityScene", Season::WINTER, Season::SPRING, true, kFast, false},
    {"SpringActivityScene", Season::SPRING, Season::SPRING, false, kFast, false},
    {"SummerActivityScene", Season::FALL, Season::FALL, false, kFast, false},  // the pony game speeds it
    {"NightActivityScene", Season::SUMMER, Season::SUMMER, false, kMarkedSpeed, false, true},
    {"WormActivityScene", Season::WINTER, Season::SPRING, true, kFast, false},
    {"WormActivityScene", Season::FALL, Season::FALL, false, kFast, false},
    {"ForestHarvestActivityScene", Season::WINTER, Season::WINTER, false, kFast, false},
    {"WaterActivityScene", Season::WINTER, Season::SPRING, true, kFast, false},
    {"WaterActivityScene", Season::SUMMER, Season::SUMMER, false, kFast, false},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ControllerWorldTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WorldCase>& info) {
                             return info.param.scene + "_from" +
                                    std::to_string(static_cast<int>(info.param.from));
                         });

class SeasonAtStartTest : public ActivityWorld {
protected:
    std::string GrassSprite() {
        engine::Object* grass = tw->Find("BackgroundGrass");
        auto* sprite = grass ? grass->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->sprite : "";
    }
};

// Season-aware objects read the season once, at their own start: the forced one must be there.
TEST_F(SeasonAtStartTest, ObjectsStartInTheForcedSeason) {
    season->SetInitialSeason(Season::SUMMER);
    Open("WinterActivityScene");
    EXPECT_EQ(GrassSprite(), "BackgroundGrass/BackgroundGrassWinter");

    season->SetInitialSeason(Season::WINTER);
    Open("WaterActivityScene");
    EXPECT_EQ(GrassSprite(), "BackgroundGrass/BackgroundGrassSpring");

    season->SetInitialSeason(Season::WINTER);
    Open("WormActivityScene");
    EXPECT_EQ(GrassSprite(), "BackgroundGrass/BackgroundGrassSpring");
}

// The clock races through the transition and comes back to the scene's own fast speed, even
// though the scene set that speed while the transition was already under way.
TEST_F(SeasonAtStartTest, TheClockReturnsToTheFastSpeedAfterTheTransition) {
    season->SetInitialSeason(Season::SUMMER);
    worldTime->SetClockSpeed(kNormal);
    Open("FallActivityScene");
    Seconds(3);
    EXPECT_GT(worldTime->GetCurrentClockSpeed(), 10 * kFast) << "the clock races mid-transition";
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(worldTime->GetCurrentClockSpeed(), kFast);
}

}  // namespace
}  // namespace activities_test
