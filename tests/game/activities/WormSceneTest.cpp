// The worm's orchard in the shipped scene, played by touch: the big apple the worm bites hops and
// is back on the ground at once (nothing passes under a floating apple), and no part of the worm
// ever drops through the ground on its way to the burrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/autoplay/ScenePlayer.h"
#include "game/props/LargeRedAppleScript.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

class WormSceneTest : public ActivityWorld {};

TEST_F(WormSceneTest, TheBittenAppleHopsBackToTheGroundAndTheWormStaysOnIt) {
    Open("WormActivityScene");
    Seconds(1);
    engine::Object* apple = tw->Find("LargeApple");
    ASSERT_NE(apple, nullptr);
    auto* script = apple->GetComponent<game::LargeRedAppleScript>();
    const float restBottom = apple->GetComponent<engine::Collider>()->bounds().min().y;
    std::vector<engine::Object*> worm = tw->FindAllWithTag("WormBody");
    worm.push_back(tw->Find("WormHead"));
    ASSERT_GT(worm.size(), 1u);

    ASSERT_TRUE(game::ScenePlaying::Start(tw.world(), game::IconType::WORM_ACTIVITY_SCENE));
    int lifted = 0, longestLift = 0, bites = 0;
    float lowestWorm = 0;
    for (int f = 0; f < 90 * 60 && !(completion() && completion()->completionOverlay); ++f) {
        Frames(1);
        for (engine::Object* part : worm) lowestWorm = std::min(lowestWorm, part->position().y);
        if (!tw->Find("LargeApple")) continue;
        bites = script->crunches;
        const bool up = apple->GetComponent<engine::Collider>()->bounds().min().y > restBottom + 0.5f;
        lifted = up ? lifted + 1 : 0;
        longestLift = std::max(longestLift, lifted);
    }
    ASSERT_TRUE(completion() && completion()->completionOverlay) << "the worm reached its burrow";
    EXPECT_GE(bites, 1) << "the worm bit the big apple on its way";
    EXPECT_LT(longestLift, 30) << "a bitten apple is back on the ground within half a second";
    EXPECT_GT(lowestWorm, -9.5f) << "the worm stays on the ground (about -8 here)";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

}  // namespace
}  // namespace activities_test
