// The reveal mask: its cutoff eases from 0 to 0.4 over 2 s, dipping below 0 at first.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/render/SpriteMask.h"
#include "game/app/TransitionMaskScript.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Runs the script beside a sprite mask and follows the cutoff frame by frame through the whole
// ease, then checks that a missing mask gives a single error.
struct TransitionMaskTest : app_test::AppTest {
    TestWorld tw;
};

TEST_F(TransitionMaskTest, TheCutoffEasesInBackToPointFour) {
    Object* o = tw->CreateObject("Reveal");
    auto* mask = o->AddComponent<SpriteMask>();
    // A value other than 0 shows that the start resets the cutoff.
    mask->alphaCutoff = 0.7f;
    o->AddComponent<game::TransitionMaskScript>();
    tw.Frames(1);
    EXPECT_EQ(mask->alphaCutoff, 0);
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        tw.Frames(1);
        lowest = std::min(lowest, mask->alphaCutoff);
    }
    // Clamping the eased value at 0 would fail here.
    EXPECT_LT(lowest, 0) << "the back ease dips below 0 and is passed on";
    EXPECT_LT(mask->alphaCutoff, 0.2f);
    // Completes 120 frames, the full 2 s.
    tw.Frames(60);
    EXPECT_FLOAT_EQ(mask->alphaCutoff, 0.4f);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(TransitionMaskTest, WithoutAMaskItLogs) {
    tw->CreateObject("Bare")->AddComponent<game::TransitionMaskScript>();
    tw.Frames(1);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("SpriteMask"), std::string::npos);
}

}  // namespace
