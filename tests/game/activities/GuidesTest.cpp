// The first gestures a child cannot guess are shown or answered, played by touch in the shipped
// scenes: the shy fly's guide until the first fly is caught, the spring can's refill guide when
// it runs dry until rain has filled it, the tree friend's guide until a piece is picked up, a
// hanging star that drops as soon as a finger takes it, and the worm's head that jumps for a
// tap near it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/activities/StarPropScript.h"
#include "game/input/FingerGuide.h"
#include "game/input/FingerGuideWaypoint.h"
#include "game/props/CageScript.h"
#include "game/props/WateringCanScript.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

using engine::Vec2;

class GuidesTest : public ActivityWorld {
protected:
    int Down(Vec2 world) {
        tw->input().TouchDown(1, ScreenOf(world));
        Frames(1);
        return 1;
    }
    void MoveTo(Vec2 from, Vec2 to, float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            tw->input().TouchMove(1, ScreenOf(from + (to - from) * (static_cast<float>(i) / frames)));
            Frames(1);
        }
    }
    void Hold(Vec2 at, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            tw->input().TouchMove(1, ScreenOf(at));
            Frames(1);
        }
    }
    void Up(Vec2 at) {
        tw->input().TouchUp(1, ScreenOf(at));
        Frames(1);
    }
    game::FingerGuide* Guide(const std::string& path) {
        engine::Object* o = tw->Find(path);
        return o ? o->GetComponent<game::FingerGuide>() : nullptr;
    }
    // Whether the guide's finger shows now.
    static bool Shows(game::FingerGuide& g) { return g.object().localScale().x > 0.1f; }
};

TEST_F(GuidesTest, TheShyFlyGuideShowsTheWayIntoTheCageUntilTheFirstCatch) {
    Open("ShyFlyScene");
    game::FingerGuide* guide = Guide("CatchGuide/FingerGuide");
    ASSERT_NE(guide, nullptr);
    auto* cage = tw->FindObjectOfType<game::CageScript>();
    ASSERT_NE(cage, nullptr);
    Seconds(2);
    EXPECT_TRUE(Shows(*guide)) << "it pops up at the rock";
    EXPECT_TRUE(guide->repeat);
    // Its route ends above the cage, wherever the cage has been carried.
    ASSERT_EQ(guide->waypoints.size(), 3u);
    EXPECT_NEAR(guide->waypoints.back()->object().position().x, cage->object().position().x, 0.01f);

    // The child does it: presses the rock, and carries the fly that comes out into the cage.
    engine::Object* rock = tw->Find("RockE");
    ASSERT_NE(rock, nullptr);
    const Vec2 onRock = rock->position().xy() + Vec2{0, 1.2f};
    Down(onRock);
    Hold(onRock, 0.2f);
    Up(onRock);
    Seconds(0.3f);
    engine::Object* fly = tw->Find("ShyFly5");
    ASSERT_NE(fly, nullptr);
    const Vec2 from = fly->position().xy() + Vec2{0, 0.55f}, into = cage->object().position().xy();
    Down(from);
    MoveTo(from, into, 1);
    Up(into);
    Seconds(1);
    ASSERT_EQ(cage->capturedShyFlies.size(), 1u);
    EXPECT_FALSE(guide->repeat) << "shown until the first catch";
    Seconds(8);
    EXPECT_FALSE(Shows(*guide));
}

TEST_F(GuidesTest, TheCanRunDryShowsHowToRefillItUnderTheRainCloudUntilDone) {
    Open("SpringActivityScene");
    Seconds(8);  // the season comes in with input held
    game::FingerGuide* guide = Guide("RefillGuide/FingerGuide");
    ASSERT_NE(guide, nullptr);
    auto* can = tw->FindObjectOfType<game::WateringCanScript>();
    ASSERT_NE(can, nullptr);
    EXPECT_FALSE(Shows(*guide)) << "not while there is water";

    // Pours until it is empty.
    const Vec2 grip = can->object().position().xy() + Vec2{0.8f, -1.1f};
    Down(grip);
    Hold(grip, 11);
    Up(grip);
    ASSERT_TRUE(can->IsEmpty());
    Seconds(1);
    EXPECT_TRUE(Shows(*guide));
    EXPECT_TRUE(guide->repeat);

    // Tap the cloud, then hold the can in its rain.
    engine::Object* cloud = tw->Find("RainCloud");
    ASSERT_NE(cloud, nullptr);
    TapWorld(cloud->position().xy());
    Seconds(0.5f);
    const Vec2 grip2 = can->object().position().xy() + Vec2{0.8f, -1.1f};
    const Vec2 underRain = cloud->position().xy() + Vec2{0.8f, -7.5f};
    Down(grip2);
    MoveTo(grip2, underRain, 1);
    Hold(underRain, 3);
    Up(underRain);
    EXPECT_TRUE(can->refilledByRain);
    EXPECT_GT(can->currentFillState, 0) << "the rain filled it";
    EXPECT_FALSE(guide->repeat);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(GuidesTest, TheTreeFriendShowsAPieceCarriedToItsPlaceUntilOneIsPickedUp) {
    Open("TreeFriendScene");
    game::FingerGuide* guide = Guide("PieceGuide/FingerGuide");
    ASSERT_NE(guide, nullptr);
    Seconds(2);
    EXPECT_TRUE(Shows(*guide));
    engine::Object* piece = tw->Find("Jigsaw/BottomRightPiece");
    ASSERT_NE(piece, nullptr);
    EXPECT_LT((guide->waypoints.front()->object().position().xy() - piece->position().xy()).Length(), 0.01f)
        << "it starts on the piece, wherever the shuffle put it";
    const Vec2 at = piece->position().xy();
    Down(at);
    MoveTo(at, at + Vec2{2, 1}, 0.3f);
    Up(at + Vec2{2, 1});
    EXPECT_FALSE(guide->repeat);
}

TEST_F(GuidesTest, AHangingStarDropsAsSoonAsAFingerTakesItAndFollowsTheFingerDown) {
    Open("NightActivityScene");
    Seconds(0.5f);  // before any star drops by itself (1 s at the soonest)
    std::vector<game::StarPropScript*> stars = tw->FindObjectsOfType<game::StarPropScript>();
    ASSERT_FALSE(stars.empty());
    game::StarPropScript* star = stars.front();
    ASSERT_FALSE(star->HasDropped);
    const Vec2 at = star->object().position().xy();
    Down(at);
    EXPECT_TRUE(star->HasDropped) << "picked up, it lets go of the sky";
    const Vec2 to = at + Vec2{3, -6};
    MoveTo(at, to, 0.5f);
    Hold(to, 0.5f);
    EXPECT_LT((star->object().position().xy() - to).Length(), 1.5f) << "it follows the finger down, not only sideways";
    Up(to);
}

TEST_F(GuidesTest, TheWormJumpsForATapNearItsHead) {
    Open("WormActivityScene");
    Seconds(1);
    engine::Object* head = tw->FindWithTag("WormHead");
    ASSERT_NE(head, nullptr);
    auto* body = head->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    const Vec2 start = head->position().xy();
    // A small child's tap lands next to the head, not on it.
    TapWorld(start + Vec2{1.2f, 0.6f});
    Frames(20);
    EXPECT_GT(head->position().x - start.x, 0.4f) << "it hopped";
    // Far from it, nothing happens.
    Seconds(2);
    const Vec2 rest = head->position().xy();
    TapWorld(rest + Vec2{0, 6});
    Frames(20);
    EXPECT_LT(std::fabs(head->position().x - rest.x), 0.3f);
}

}  // namespace
}  // namespace activities_test
