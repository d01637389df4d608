// The animated scene change: the panel's timeline, slow loads, overlapping changes, scenes that
// are not part of the build and the input switch.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/data/Resources.h"
#include "engine/render/CanvasImage.h"

using namespace engine;
using game::InputController;
using game::SceneChangeManager;
using testing_support::TestWorld;

namespace {

// Frames after the call at which each step of a change was first seen (-1: never).
struct Timeline {
    // Each field is written once. A negative value means "not seen yet", and because frames count
    // from 1, a real sighting can never look like one.
    int opaque = -1, slideInEnd = -1, active = -1, inputBack = -1, offLeft = -1, transparent = -1;
};

// Every test starts in scene A with one manager whose canvases already exist. Tests then step
// frames themselves, so a frame number counts from the ChangeSceneAnimated call.
struct SceneChangeTest : app_test::AppTest {
    TestWorld tw{{.contentDir = GROVE_FIXTURES_DIR "/scene_change"}};
    SceneChangeManager* manager = nullptr;
    // Expected positions are derived from these. A panel is as large as the screen, so centred at
    // 0.5 * W = 640 it spans 0 to 1280 and covers it; at 2 * W = 2560 it spans 1920 to 3200, off
    // to the right; at -W it ends at -640, off to the left.
    const float W = 1280, H = 800;

    SceneChangeTest() {
        tw->scenes().LoadScene("A");
        Object* o = tw->CreateObject("Manager");
        // The change outlives scene A: the manager still has to return input and slide the panel
        // out after B has replaced it.
        tw->DontDestroyOnLoad(o);
        manager = o->AddComponent<SceneChangeManager>();
        // The template has to be in place before the first frame, because the canvases are made
        // from it then.
        manager->transitionCanvasTemplate = tw->resources().LoadTemplate("Transitions/TransitionCanvas");
        tw.Frames(1);  // its start makes the canvases
    }

    Object* Panel(int i) { return manager->dissolvePanels.at(static_cast<size_t>(i)).get(); }
    float Alpha(int i) { return Panel(i)->GetComponent<CanvasImage>()->color.a; }

    // Runs one frame, then samples, so a step is credited to the frame that completed it. The
    // conditions stay true or come back later (x keeps falling after the slide-in), which is why
    // only the first sighting is kept. A step not reached within the given frames stays -1.
    Timeline Record(int panel, const std::string& target, int frames, float width) {
        Timeline t;
        for (int f = 1; f <= frames; ++f) {
            app_test::Frames(tw, 1);
            const float a = Alpha(panel), x = Panel(panel)->position().x;
            if (t.opaque < 0 && a >= 1) t.opaque = f;
            if (t.slideInEnd < 0 && x <= 0.5f * W + 0.01f) t.slideInEnd = f;
            if (t.active < 0 && tw->scenes().activeSceneName() == target) t.active = f;
            if (t.inputBack < 0 && InputController::IsInputEnabled()) t.inputBack = f;
            if (t.offLeft < 0 && x <= -width + 0.01f) t.offLeft = f;
            // The panel is also transparent before the change, so the fade-out counts only once
            // full opacity has been seen.
            if (t.transparent < 0 && t.opaque > 0 && a <= 0) t.transparent = f;
        }
        return t;
    }
};

// One frame of slack on every duration.
#define EXPECT_FRAME(actual, expected) EXPECT_NEAR(actual, expected, 1) << #actual

TEST_F(SceneChangeTest, TheCanvasesAreMadeOnceWithTransparentPanelsThatSurviveLoads) {
    ASSERT_EQ(manager->transitionCanvases.size(), 2u);
    ASSERT_EQ(manager->dissolvePanels.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Panel(i), nullptr);
        EXPECT_EQ(Panel(i)->name(), "DissolvePanel");
        EXPECT_EQ(Panel(i)->parent(), manager->transitionCanvases[static_cast<size_t>(i)].get());
        EXPECT_EQ(Alpha(i), 0);
    }
    // Overlapping changes need separate panels; one shared panel would be pulled by two slides.
    EXPECT_NE(Panel(0), Panel(1));
    tw->scenes().LoadScene("B");
    EXPECT_NE(Panel(0), nullptr);
    EXPECT_NE(Panel(1), nullptr);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(SceneChangeTest, AnInstantLoadFollowsTheTimeline) {
    manager->ChangeSceneAnimated("B");
    EXPECT_EQ(manager->transitionCount, 1);
    EXPECT_FALSE(InputController::IsInputEnabled()) << "input goes off at once";
    // No frame has run yet, so the call itself has to place the panel off screen and size it.
    EXPECT_EQ(Panel(0)->position().x, 2 * W);
    EXPECT_EQ(Panel(0)->position().y, 0.5f * H);
    EXPECT_EQ(Panel(0)->GetComponent<CanvasImage>()->size, Vec2(W, H));
    EXPECT_EQ(Alpha(1), 0) << "the second panel waits for the next change";

    // 240 frames are 4 s, which leaves 24 frames after the last expected step at 216.
    Timeline t = Record(0, "B", 240, W);
    EXPECT_FRAME(t.opaque, 18);      // 0.3 s
    EXPECT_FRAME(t.slideInEnd, 48);  // 0.8 s
    EXPECT_FRAME(t.active, 96);      // 1.6 s: the load waits 0.8 s after the slide-in
    // EXPECT_FRAME would accept frame 95, so the lower bound is checked on its own.
    EXPECT_GE(t.active, 96) << "activation is never allowed before 1.6 s";
    EXPECT_FRAME(t.inputBack, 126);    // 2.1 s
    EXPECT_FRAME(t.offLeft, 186);      // 3.1 s
    EXPECT_FRAME(t.transparent, 216);  // 3.6 s
    EXPECT_EQ(InputController::InputDisabledCount(), 0);
    EXPECT_NE(tw->Find("MarkerB"), nullptr);
    EXPECT_EQ(tw->Find("MarkerA"), nullptr);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(SceneChangeTest, ASlowLoadHoldsThePanelUntilItIsReadAndSlidesOutAtTheNewWidth) {
    int frame = 0;
    // The lambda reads the test's own counter by reference. The loop below must therefore advance
    // this variable: a new one declared in the loop would leave the captured value at 0 and hold
    // the load for good.
    manager->holdLoadForTests = [&frame](const std::string& name) { return name == "B" && frame < 150; };
    manager->ChangeSceneAnimated("B");
    Timeline t;
    for (frame = 1; frame <= 300; ++frame) {
        // Frame 140 lies between the end of the slide-in (48) and the release of the load (150),
        // so only the slide-out can see the new width.
        if (frame == 140) tw->SetScreenSize(1000, 800);  // the slide-out reads the width when it starts
        app_test::Frames(tw, 1);
        const float x = Panel(0)->position().x;
        if (t.active < 0 && tw->scenes().activeSceneName() == "B") t.active = frame;
        if (t.inputBack < 0 && InputController::IsInputEnabled()) t.inputBack = frame;
        if (t.offLeft < 0 && x <= -1000 + 0.01f) t.offLeft = frame;
        // This is the last held frame: the hold ends when the counter reaches 150.
        if (frame == 149) {
            EXPECT_EQ(tw->scenes().activeSceneName(), "A") << "still held";
            EXPECT_FALSE(InputController::IsInputEnabled());
            EXPECT_EQ(Panel(0)->position().x, 0.5f * W) << "the panel covers the screen meanwhile";
            EXPECT_EQ(Alpha(0), 1);
        }
    }
    // The later steps keep their distance from the activation: 30 frames to input and 90 to the
    // left edge, as with 96, 126 and 186 for an instant load.
    EXPECT_FRAME(t.active, 150);
    EXPECT_FRAME(t.inputBack, 180);
    EXPECT_FRAME(t.offLeft, 240);
    // The resting place tells the widths apart: a width remembered from the call would give -1280.
    EXPECT_EQ(Panel(0)->position().x, -1000);
}

TEST_F(SceneChangeTest, TwoChangesInOneFrameUseBothPanelsAndBothLoad) {
    manager->ChangeSceneAnimated("B");
    manager->ChangeSceneAnimated("A");
    EXPECT_EQ(manager->transitionCount, 2);
    // Each change makes its own request to switch input off, so input stays off until both have
    // given theirs back.
    EXPECT_EQ(InputController::InputDisabledCount(), 2);
    EXPECT_EQ(Panel(0)->position().x, 2 * W);
    EXPECT_EQ(Panel(1)->position().x, 2 * W);

    app_test::Frames(tw, 48);
    EXPECT_EQ(Panel(0)->position().x, 0.5f * W);
    EXPECT_EQ(Panel(1)->position().x, 0.5f * W);
    ASSERT_EQ(manager->loadOperations().size(), 2u) << "both loads start when their slide-ins end";
    EXPECT_EQ(manager->loadOperations()[0]->sceneName(), "B");
    EXPECT_EQ(manager->loadOperations()[1]->sceneName(), "A");

    // Together with the 48 frames above this makes 96, the 1.6 s at which a load may activate.
    app_test::Frames(tw, 48);
    // Both activate, in the order they were asked for: the second one is what stays.
    EXPECT_EQ(tw->scenes().activeSceneName(), "A");
    EXPECT_TRUE(manager->loadOperations()[0]->isDone());
    EXPECT_TRUE(manager->loadOperations()[1]->isDone());

    app_test::Frames(tw, 120);
    EXPECT_TRUE(InputController::IsInputEnabled());
    EXPECT_EQ(InputController::InputDisabledCount(), 0);
    EXPECT_EQ(Panel(0)->position().x, -W);
    EXPECT_EQ(Panel(1)->position().x, -W);
    // At 216 frames the fade-out is only just due, so another 30 keep the alpha check clear of the
    // one-frame slack.
    app_test::Frames(tw, 30);
    EXPECT_EQ(Alpha(0), 0);
    EXPECT_EQ(Alpha(1), 0);

    // The panels take turns. With two changes behind it, the third gets panel 0, which jumps from
    // its resting place on the left back to the right, while panel 1 stays where it was.
    manager->ChangeSceneAnimated("B");
    EXPECT_EQ(Panel(0)->position().x, 2 * W) << "the third change takes panel 0 again";
    EXPECT_EQ(Panel(1)->position().x, -W);
}

TEST_F(SceneChangeTest, ASceneNotInTheBuildIsLoggedAndThePanelDissolvesOutAnyway) {
    manager->ChangeSceneAnimated("Nowhere");
    Timeline t = Record(0, "Nowhere", 200, W);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("\"Nowhere\""), std::string::npos);
    EXPECT_EQ(t.active, -1);
    EXPECT_EQ(tw->scenes().activeSceneName(), "A");
    EXPECT_NE(tw->Find("MarkerA"), nullptr) << "the current scene stays";
    EXPECT_EQ(tw->scenes().pendingLoads(), 0u);
    // With no activation to wait for, the way out is timed from the slide-in's end at 48: 48 + 30
    // = 78, 48 + 90 = 138 and 48 + 120 = 168.
    EXPECT_FRAME(t.inputBack, 78);  // 0.5 s after the slide-in ended
    EXPECT_FRAME(t.offLeft, 138);
    EXPECT_FRAME(t.transparent, 168);
}

TEST_F(SceneChangeTest, FromASceneWithoutInputControllerInputIsOnlyEnabled) {
    tw->scenes().LoadScene("Plain");
    tw.Frames(1);
    // The count goes from 0 to 1 here, stays 1 when the change starts, and drops to 0 when the
    // change enables input at its end, although it made no request itself.
    InputController::SetInputEnabled(false, tw->log());  // someone else's request, outstanding
    manager->ChangeSceneAnimated("A");
    EXPECT_EQ(InputController::InputDisabledCount(), 1)
        << "nothing to switch off in a scene without a controller";
    app_test::Frames(tw, 130);
    EXPECT_EQ(tw->scenes().activeSceneName(), "A");
    EXPECT_EQ(InputController::InputDisabledCount(), 0);
    EXPECT_TRUE(InputController::IsInputEnabled());
}

TEST_F(SceneChangeTest, AManagerWithoutATemplateStillChangesScenes) {
    Object* o = tw->CreateObject("Bare manager");
    // This manager must also survive the load of B, since it returns input 30 frames after it.
    tw->DontDestroyOnLoad(o);
    auto* bare = o->AddComponent<SceneChangeManager>();
    tw.Frames(1);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    bare->ChangeSceneAnimated("B");
    EXPECT_FALSE(InputController::IsInputEnabled());
    // No slide: the load starts at once and still waits 0.8 s, then input returns 0.5 s later.
    app_test::Frames(tw, 47);
    // The steps are pinned to the exact frame: 47 is too early, 48 activates B, 77 still has input
    // off and 78 switches it on.
    EXPECT_EQ(tw->scenes().activeSceneName(), "A");
    app_test::Frames(tw, 1);
    EXPECT_EQ(tw->scenes().activeSceneName(), "B");
    app_test::Frames(tw, 29);
    EXPECT_FALSE(InputController::IsInputEnabled());
    app_test::Frames(tw, 1);
    EXPECT_TRUE(InputController::IsInputEnabled());
}

}  // namespace
