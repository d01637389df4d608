// Pieces a child throws or leads stay in play: a cage or a watering can flung off the scene comes
// back to where it started (with its caught flies), and the pony's walk ends inside its goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/characters/PonyBehavior.h"
#include "game/world/StayInPlay.h"
#include "game/props/CageScript.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

using engine::Vec2;

class StayInPlayTest : public ActivityWorld {
protected:
    // A drag as a finger makes it: down, a move every frame along the line, up the frame after.
    void DragWorld(Vec2 from, Vec2 to, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        tw->input().TouchDown(1, ScreenOf(from));
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            tw->input().TouchMove(1, ScreenOf(from + (to - from) * (static_cast<float>(i) / frames)));
            Frames(1);
        }
        tw->input().TouchUp(1, ScreenOf(to));
        Frames(1);
    }
};

struct Fling {
    const char* scene;
    const char* piece;
    Vec2 grab, to;  // grab: from the piece's origin
    float seconds;
};

TEST_F(StayInPlayTest, AFlungPieceComesBackToWhereItStartedAndCanBeUsedAgain) {
    const std::vector<Fling> flings = {
        {"ShyFlyScene", "Cage", {0, 0}, {-10, 3}, 0.3f},
        {"ShyFlyScene", "Cage", {0, 0}, {60, 30}, 0.1f},
        {"SpringActivityScene", "WateringCan", {0.8f, -1.1f}, {-80, 5}, 0.4f},
        {"SpringActivityScene", "WateringCan", {0.8f, -1.1f}, {90, 20}, 0.4f},
    };
    for (const Fling& f : flings) {
        SCOPED_TRACE(std::string(f.scene) + " " + f.piece);
        Open(f.scene);
        Seconds(8);  // the spring scene's change of season holds input meanwhile
        engine::Object* piece = tw->Find(f.piece);
        ASSERT_NE(piece, nullptr);
        auto* keeper = piece->GetComponent<game::StayInPlay>();
        ASSERT_NE(keeper, nullptr);
        const Vec2 start = keeper->startPosition();
        DragWorld(piece->position().xy() + f.grab, f.to, f.seconds);
        Seconds(8);
        EXPECT_GE(keeper->timesBroughtBack, 1) << "it left the scene";
        EXPECT_LT((piece->position().xy() - start).Length(), 1.5f) << "back where it began, resting";
        EXPECT_TRUE(keeper->IsInPlay(piece->position().xy()));
        // It still answers a finger.
        const Vec2 before = piece->position().xy();
        DragWorld(before + Vec2{0.3f, -0.3f}, before + Vec2{4, 2}, 1);
        EXPECT_GT((piece->position().xy() - before).Length(), 1.0f);
    }
}

TEST_F(StayInPlayTest, TheCageBringsItsCaughtFliesAlong) {
    Open("ShyFlyScene");
    Seconds(1);
    auto* cage = tw->FindObjectOfType<game::CageScript>();
    ASSERT_NE(cage, nullptr);
    // A fly put into it, as the cage's opening takes one.
    engine::Object* fly = tw->Find("ShyFly1");
    ASSERT_NE(fly, nullptr);
    fly->SetParent(nullptr, true);
    fly->SetPosition(cage->object().position() + engine::Vec3{0, 0.5f, 0});
    Seconds(1);
    ASSERT_EQ(cage->capturedShyFlies.size(), 1u);
    cage->object().SetPosition({200, -300, 0});  // far beyond the scene: as if flung
    Seconds(3);
    EXPECT_LT((fly->position().xy() - cage->object().position().xy()).Length(), 3.0f)
        << "the fly at (" << fly->position().x << ", " << fly->position().y << ")";
}

TEST_F(StayInPlayTest, ThePonyCannotBeLedPastItsGoal) {
    Open("SummerActivityScene");
    Seconds(1);
    auto* pony = tw->FindObjectOfType<game::PonyBehavior>();
    ASSERT_NE(pony, nullptr);
    ASSERT_NE(pony->maximumPositionIndicator.get(), nullptr);
    const float limit = pony->maximumPositionIndicator->position().x;
    // Led forward, drag after drag, for far longer than the walk takes.
    const Vec2 screenFrom{300, 400}, screenTo{1000, 400};
    for (int drag = 0; drag < 40 && !HasFailure(); ++drag) {
        tw->input().TouchDown(1, screenFrom);
        Frames(1);
        for (int i = 1; i <= 60; ++i) {
            tw->input().TouchMove(1, screenFrom + (screenTo - screenFrom) * (static_cast<float>(i) / 60));
            Frames(1);
        }
        Frames(60);  // held still: the pony keeps walking
        tw->input().TouchUp(1, screenTo);
        Frames(1);
        EXPECT_LE(pony->object().position().x, limit + 0.01f) << "drag " << drag;
    }
    EXPECT_NEAR(pony->object().position().x, limit, 0.5f) << "it walked all the way";
    EXPECT_NE(completion()->completionOverlay, nullptr) << "the end of the walk is inside the goal";
}

}  // namespace
}  // namespace activities_test
