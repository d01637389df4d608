// Panel fades and eased scaling, frame by frame.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/AnimUtil.h"

using namespace engine;
using game::AnimUtil;
using testing_support::TestWorld;

namespace {

// Runs fades and scalings on a bare world, without registering the game, and checks their values
// at chosen frames. A fade takes its first step inside the call and then continues frame by frame
// until it calls back. A scale routine does nothing until a component starts it, which is what
// this empty component is for.
class Owner : public Component {};

// Members are initialised in declaration order, so the world must come before the panel and the
// panel before its image.
struct AnimUtilTest : ::testing::Test {
    TestWorld tw{{.registerGame = false}};
    Object* panel = tw->CreateObject("Panel");
    CanvasImage* image = panel->AddComponent<CanvasImage>();
    AnimUtilTest() {
        tw.Frames(1);  // a frame time to fade by, as inside the game loop
        image->color.a = 0;
    }
};

TEST_F(AnimUtilTest, PanelFadeRisesEveryFrameReachesTheTargetAtItsDurationThenCompletes) {
    int completedAtFrame = -1;
    int frame = 0;
    // The callback captures the frame counter by reference and so records the loop's value at the
    // moment it runs. The counter therefore lives outside the loop.
    AnimUtil::BasicPanelFade(*panel, 1, 0.3f, [&] { completedAtFrame = frame; });
    EXPECT_GT(image->color.a, 0) << "the first change happens inside the call";
    float previous = image->color.a;
    int reachedAtFrame = -1;
    for (frame = 1; frame <= 30; ++frame) {
        tw.Frames(1);
        // Once the target is reached the alpha stands still, so the check for a strict rise ends
        // there.
        if (reachedAtFrame < 0) {
            if (image->color.a < 1) {
                EXPECT_GT(image->color.a, previous) << "frame " << frame;
            }
            if (image->color.a == 1) reachedAtFrame = frame;
        }
        previous = image->color.a;
    }
    // 0.3 s is 18 frames; the running sum of frame times may need one more.
    EXPECT_GE(reachedAtFrame, 17);
    // The call itself already took one step, so the eighteenth step can fall on frame 17.
    EXPECT_LE(reachedAtFrame, 18);
    EXPECT_EQ(completedAtFrame, reachedAtFrame + 1) << "completion comes one frame after the target";
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(AnimUtilTest, PanelFadeStartsFromTheCurrentAlphaAndWorksOnSprites) {
    image->color.a = 0.8f;
    AnimUtil::BasicPanelFade(*panel, 0.2f, 1.0f);
    // With the step inside the call this makes 30 of 60 steps, halfway from 0.8 to 0.2. One step
    // is 0.01, so the tolerance allows about one frame.
    tw.Frames(29);
    EXPECT_NEAR(image->color.a, 0.5f, 0.011f);
    tw.Frames(40);
    EXPECT_EQ(image->color.a, 0.2f);

    Object* spriteObject = tw->CreateObject("Sprite");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    AnimUtil::BasicPanelFade(*spriteObject, 0, 0.5f);
    tw.Frames(40);
    EXPECT_EQ(sprite->color.a, 0);
}

TEST_F(AnimUtilTest, PanelFadeEndsWithItsImageAndSkipsAPanelWithoutOne) {
    bool completed = false;
    AnimUtil::BasicPanelFade(*panel, 1, 0.5f, [&] { completed = true; });
    // Well before the half second is over, so the panel is destroyed in the middle of its fade.
    tw.Frames(5);
    tw->Destroy(panel);
    tw.Frames(60);
    EXPECT_FALSE(completed);

    Object* bare = tw->CreateObject("Bare");
    AnimUtil::BasicPanelFade(*bare, 1, 0.5f, [&] { completed = true; });
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("\"Bare\""), std::string::npos);
    // Without an image there is nothing to run, so the routine form hands back an invalid routine.
    EXPECT_FALSE(AnimUtil::BasicPanelFadeRoutine(*bare, 1, 0.5f).valid());
    tw.Frames(60);
    EXPECT_FALSE(completed);
}

TEST_F(AnimUtilTest, ScaleRoutineWaitsThenEasesWithFlatEnds) {
    Object* target = tw->CreateObject("Target");
    auto* owner = target->AddComponent<Owner>();
    // Scales from 1 to 3 over one second after a delay of half a second, or 30 frames.
    owner->StartRoutine(AnimUtil::BasicScaleRoutine(*target, 1, 3, 1.0f, 0.5f));
    tw.Frames(29);
    EXPECT_EQ(target->localScale(), Vec3(1, 1, 1)) << "nothing during the delay";
    tw.Frames(1);  // the delay is over: the first step
    const float first = target->localScale().x - 1;
    EXPECT_GT(first, 0);
    // A linear scaling would already have moved by 2 / 60, about 0.033, and would fail this limit.
    EXPECT_LT(first, 0.01f) << "flat start";
    tw.Frames(29);  // half way: t = 0.5
    EXPECT_NEAR(target->localScale().x, 2, 0.01f);
    EXPECT_EQ(target->localScale().z, 1);
    tw.Frames(40);
    EXPECT_EQ(target->localScale(), Vec3(3, 3, 1));
}

}  // namespace
