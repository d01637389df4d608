// Every activity scene has props that answer a child's tap: grass tufts wobble and rustle, spruce
// trees shake and rustle, rocks tilt and knock while pressed. Each prop of the scene is touched
// where it is drawn, through the scene's own input, and must answer in the frame of the touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "game/activities/ActivityWorld.h"
#include "game/props/GrassPropScript.h"
#include "game/props/RockPropBehavior.h"
#include "game/props/SpruceTreeBehavior.h"

namespace {

class ScenePropsTest : public activities_test::ActivityWorld, public ::testing::WithParamInterface<std::string> {
protected:
    engine::Vec2 TouchPoint(engine::Object& o) {
        auto* c = o.GetComponent<engine::Collider>();
        return c ? c->bounds().center.xy() : o.position().xy();
    }
    bool Sounding(engine::Object& o) {
        auto* a = o.GetComponent<engine::AudioSource>();
        return a && a->IsPlaying();
    }
    std::string Track(engine::Object& o, int track) {
        auto* s = o.GetComponent<engine::SkeletonAnimation>();
        return s ? std::string(s->CurrentAnimationName(track)) : "";
    }
    // Touches down now and lifts the finger after the frames.
    void Touch(engine::Vec2 world, int framesDown) {
        const engine::Vec2 p = ScreenOf(world);
        tw->input().TouchDown(1, p);
        Frames(framesDown);
        tw->input().TouchUp(1, p);
        Frames(1);
    }
};

TEST_P(ScenePropsTest, EveryPropAnswersATap) {
    Open(GetParam());
    Seconds(7);  // any season change the scene makes has played
    const auto grass = tw->FindObjectsOfType<game::GrassPropScript>();
    const auto spruces = tw->FindObjectsOfType<game::SpruceTreeBehavior>();
    const auto rocks = tw->FindObjectsOfType<game::RockPropBehavior>();
    // Reported as skipped, not passed, so a scene still waiting for its props shows in the run.
    if (grass.empty() && spruces.empty() && rocks.empty()) GTEST_SKIP() << GetParam() << " has no props yet";

    for (auto* g : grass) {
        engine::Object& o = g->object();
        Touch(TouchPoint(o), 1);
        EXPECT_TRUE(Sounding(o)) << o.path() << " made no sound";
        EXPECT_EQ(Track(o, 1), "reaction_tap") << o.path();
    }
    for (auto* s : spruces) {
        engine::Object& o = s->object();
        Touch(TouchPoint(o), 1);
        EXPECT_TRUE(Sounding(o)) << o.path() << " made no sound";
        EXPECT_EQ(Track(o, 2), "shake") << o.path();
    }
    for (auto* r : rocks) {
        engine::Object& o = r->object();
        const engine::Vec2 p = ScreenOf(TouchPoint(o));
        tw->input().TouchDown(1, p);
        Frames(1);
        EXPECT_TRUE(Sounding(o)) << o.path() << " made no sound";
        Seconds(0.4f);
        EXPECT_GT(o.rotation(), 3.0f) << o.path() << " does not tilt while pressed";
        tw->input().TouchUp(1, p);
        Seconds(1.5f);
        EXPECT_NEAR(o.rotation(), 0.0f, 0.5f) << o.path() << " did not tilt back";
    }
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePropsTest, ::testing::ValuesIn(activities_test::ActivityScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
