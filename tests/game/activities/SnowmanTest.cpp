// Snowman building: the ball grows with the distance it rolls either way, swipes anywhere spin it
// unless a part of the snowman is being dragged, the head joins only in its region and the arms
// anywhere on the ball, and the snow stack breaks on the first snowball only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/activities/SnowballScript.h"
#include "game/activities/SnowmanArmScript.h"
#include "game/input/DraggableRigidBody.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

// Counts the starts of a sound, frame by frame (a restart counts as a start).
struct PlayCounter {
    engine::AudioSource* sound = nullptr;
    bool wasPlaying = false;
    float lastTime = 0;
    int starts = 0;
    void Sample() {
        const bool playing = sound->IsPlaying();
        if (playing && (!wasPlaying || sound->time() < lastTime)) ++starts;
        wasPlaying = playing;
        lastTime = sound->time();
    }
};

struct GrowthCase {
    float startScale;
    float distance;  // horizontal travel to full size
};

class SnowballGrowth : public ActivityWorld, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(SnowballGrowth, ReachesFullSizeAfterTheDistanceEitherWayAndChimesOnce) {
    const GrowthCase c = GetParam();
    engine::Object* ball = tw->CreateObject("Ball");
    ball->SetLocalScale({c.startScale, c.startScale, 1});
    auto* chime = tw->CreateObject("Chime", ball)->AddComponent<engine::AudioSource>();
    chime->clip = "Sounds/Winter/SnowballRolled";
    auto* script = ball->AddComponent<game::SnowballScript>();
    script->snowballRolledSound = chime;
    Frames(1);
    PlayCounter counter{chime};

    // Right for half the distance, then back left: every movement counts.
    const int steps = static_cast<int>(c.distance);
    for (int i = 0; i < steps; ++i) {
        const float x = i < steps / 2 ? static_cast<float>(i + 1) : static_cast<float>(steps - i - 1);
        ball->SetPosition({x, 0, 0});
        Frames(1);
        counter.Sample();
        if (i == steps - 3) {
            EXPECT_LT(ball->localScale().x, 2.0f) << "not yet full size";
        }
    }
    EXPECT_NEAR(ball->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ball->localScale().y, 2.0f, 1e-4f);
    EXPECT_EQ(script->state, game::SnowballScript::State::DONE);

    // Rolling on at full size keeps the size and never chimes again.
    for (int i = 0; i < 120; ++i) {
        ball->SetPosition({static_cast<float>(-i), 0, 0});
        Frames(1);
        counter.Sample();
    }
    EXPECT_FLOAT_EQ(ball->localScale().x, 2.0f);
    EXPECT_EQ(counter.starts, 1);
}

INSTANTIATE_TEST_SUITE_P(StartScales, SnowballGrowth,
                         ::testing::Values(GrowthCase{1.0f, 100}, GrowthCase{0.5f, 300}));

class WinterSceneTest : public ActivityWorld {
protected:
    void SetUp() override {
        season->SetInitialSeason(game::Season::WINTER);
        Open("WinterActivityScene");
        ball = tw->FindWithTag("Snowball");
        ASSERT_NE(ball, nullptr);
        body = ball->GetComponent<engine::Rigidbody2D>();
        script = ball->GetComponent<game::SnowballScript>();
        ASSERT_NE(script, nullptr);
        Seconds(1);  // everything settles in the snow
    }
    // A finger down at a world point, moved by `by` over the frames and held there.
    int Swipe(engine::Vec2 from, engine::Vec2 by, int frames, int finger = 1) {
        tw->input().TouchDown(finger, ScreenOf(from));
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            tw->input().TouchMove(finger, ScreenOf(from + by * (static_cast<float>(i) / static_cast<float>(frames))));
            Frames(1);
        }
        return finger;
    }
    // Down on a part, along the points, held there a moment, and up.
    void Carry(engine::Vec2 from, const std::vector<engine::Vec2>& points) {
        tw->input().TouchDown(1, ScreenOf(from));
        Frames(1);
        engine::Vec2 at = from;
        for (const engine::Vec2 to : points) {
            const engine::Vec2 start = at;
            for (int i = 1; i <= 30; ++i) {
                at = start + (to - start) * (static_cast<float>(i) / 30);
                tw->input().TouchMove(1, ScreenOf(at));
                Frames(1);
            }
        }
        Seconds(0.7f);
        Lift(1, at);
    }
    // A tap with a second finger while the first may still be down.
    void TapWith(int finger, engine::Vec2 world) {
        tw->input().TouchDown(finger, ScreenOf(world));
        Frames(1);
        tw->input().TouchUp(finger, ScreenOf(world));
        Frames(1);
    }
    void Lift(int finger, engine::Vec2 at) {
        tw->input().TouchUp(finger, ScreenOf(at));
        Frames(1);
    }
    engine::Object* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::SnowballScript* script = nullptr;
};

TEST_F(WinterSceneTest, ASwipeInTheSkyRollsTheBallAndTheLatestFingerSteers) {
    const engine::Vec2 sky = ball->position().xy() + engine::Vec2{-10, 14};
    const float x0 = ball->position().x;
    Swipe(sky, {8, 0}, 10, 1);
    EXPECT_NEAR(body->angularVelocity(), -80, 1) << "clockwise, ten degrees a second per unit of offset";
    Seconds(1);
    EXPECT_GT(ball->position().x, x0 + 1) << "rolled to the right";

    // A second finger takes over from where it went down.
    Swipe(sky + engine::Vec2{4, 0}, {-3, 0}, 5, 2);
    EXPECT_NEAR(body->angularVelocity(), 30, 1);
    Lift(2, sky);
    Lift(1, sky);
    EXPECT_EQ(script->trackingTouchId, -1);
}

TEST_F(WinterSceneTest, DraggingTheHeadOrAnArmNeverSpinsTheBall) {
    for (const char* name : {"SnowmanHead", "RightArm"}) {
        engine::Object* part = tw->Find(name);
        ASSERT_NE(part, nullptr) << name;
        body->SetAngularVelocity(0);
        const engine::Vec2 at = part->position().xy();
        const int finger = Swipe(at, {6, 4}, 20);
        EXPECT_TRUE(part->GetComponent<game::DraggableRigidBody>()->IsDragged()) << name;
        EXPECT_NEAR(body->angularVelocity(), 0, 30) << name << ": a swipe of that length spins at 60";
        // Tapping the ball meanwhile does not roll it either.
        TapWith(2, ball->position().xy());
        EXPECT_NEAR(body->angularVelocity(), 0, 30) << name << ": a tap spins at hundreds";
        Lift(finger, at + engine::Vec2{6, 4});
        Seconds(1);
    }
    // Once let go, a tap on the ball rolls it clockwise.
    body->SetAngularVelocity(0);
    TapWorld(ball->position().xy());
    EXPECT_LT(body->angularVelocity(), -20);
}

TEST_F(WinterSceneTest, TheHeadJoinsOnlyInItsRegionAndArmsAnywhereOnTheBall) {
    engine::Object* head = tw->FindWithTag("SnowmanHead");
    engine::Object* arm = tw->Find("LeftArm");
    auto* headJoint = script->headJoint.get();
    auto* leftJoint = script->leftArmJoint.get();
    ASSERT_TRUE(head && arm && headJoint && leftJoint);
    const engine::Vec2 c = ball->position().xy();
    const float r = ball->GetComponent<engine::Collider>()->bounds().size.x * 0.5f;

    // Beside the ball the head stays free.
    Carry(head->position().xy(), {{c.x - r - 1.5f, c.y}});
    EXPECT_EQ(headJoint->connectedBody.get(), nullptr);

    // Lifted over the top it joins, and can no longer be dragged.
    Carry(head->position().xy(), {{c.x - r - 1.5f, c.y + r + 4}, {c.x, c.y + r + 4}, {c.x, c.y + r + 1.2f}});
    EXPECT_EQ(headJoint->connectedBody.get(), head->GetComponent<engine::Rigidbody2D>());
    EXPECT_FALSE(head->GetComponent<game::DraggableRigidBody>()->isDraggingEnabled);
    Seconds(1);
    EXPECT_NEAR(head->position().y, ball->position().y + r + 0.9f, 0.3f) << "sits on the ball";
    EXPECT_NEAR(head->position().x, ball->position().x, 0.3f);

    // An arm brought in from the side joins its own side's joint.
    const engine::Vec2 b = ball->position().xy();
    Carry(arm->position().xy(), {{b.x - r - 3, b.y + 3}, {b.x - r - 1.0f, b.y + 0.2f}});
    EXPECT_TRUE(arm->GetComponent<game::SnowmanArmScript>()->IsAttached);
    EXPECT_EQ(leftJoint->connectedBody.get(), arm->GetComponent<engine::Rigidbody2D>());
    EXPECT_TRUE(tw.HasLine("ON ATTACH ARM"));
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(WinterSceneTest, TheSnowStackBreaksOnTheFirstSnowballOnly) {
    engine::Object* stack = tw->Find("SnowBlocks");
    ASSERT_NE(stack, nullptr);
    auto* blockBody = tw->Find("SnowBlocks/Block1")->GetComponent<engine::Rigidbody2D>();
    const engine::Vec3 start = stack->position();
    ball->SetPosition(start + engine::Vec3{-6, 1.6f, 0});
    Frames(2);
    ball->SetPosition(start + engine::Vec3{-2.5f, 1.6f, 0});
    Frames(2);
    EXPECT_GT(blockBody->velocity().x, 5) << "the blocks fly off to the right";
    EXPECT_TRUE(stack->GetComponent<engine::AudioSource>()->IsPlaying());
    int triggers = 0;
    for (engine::Collider* c : stack->GetComponents<engine::Collider>()) triggers += c->isTrigger ? 1 : 0;
    EXPECT_EQ(triggers, 0) << "it breaks only once";
}

// The sun and the moon go down behind the snow as the day turns; whatever hour the scene opens
// at, the ball stays on the ground where it lies.
class WinterSceneAtHour : public ActivityWorld, public ::testing::WithParamInterface<int> {};

TEST_P(WinterSceneAtHour, TheBallStaysOnTheGround) {
    season->SetInitialSeason(game::Season::WINTER);
    worldTime->SetTime(game::Clock(GetParam(), 0, 0, 0.0, 0));
    Open("WinterActivityScene");
    engine::Object* ball = tw->FindWithTag("Snowball");
    ASSERT_NE(ball, nullptr);
    const engine::Vec2 start = ball->position().xy();
    Seconds(3);
    EXPECT_NEAR(ball->position().y, start.y, 0.3f) << "at " << GetParam() << " o'clock";
    EXPECT_NEAR(ball->position().x, start.x, 0.5f) << "at " << GetParam() << " o'clock";
}

INSTANTIATE_TEST_SUITE_P(Hours, WinterSceneAtHour, ::testing::Range(0, 24, 1));

}  // namespace
}  // namespace activities_test
