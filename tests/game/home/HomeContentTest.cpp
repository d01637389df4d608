// The shipped home content: the scenes load cleanly, every icon template of the table exists
// with its tagged mask, and the overlay template has the parts the completion manager uses.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/YouGotAStarObject.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/home/HomeSceneMemory.h"
#include "game/input/InputController.h"

using namespace engine;

namespace {

// Checks shipped scenes and templates by loading them into a real world and reading back what
// stands there. Google Test builds a new fixture for each test, so no objects pass from one test
// to the next, but the input controller's state belongs to the process and is reset on both sides
// of a test. The tests run at least one frame before they read the error lines, so errors logged
// while objects start are counted too.
struct HomeContentTest : ::testing::Test {
    testing_support::TestWorld tw;
    HomeContentTest() { game::InputController::ResetForTests(); }
    ~HomeContentTest() override { game::InputController::ResetForTests(); }
};

TEST_F(HomeContentTest, TheStartSceneHoldsOneMemoryAndTheHomeSceneLoadsWithoutErrors) {
    ASSERT_TRUE(tw->scenes().LoadScene("InitScene"));
    tw.Frames(2);
    ASSERT_EQ(tw->FindAllWithTag(game::HomeSceneMemory::kTag).size(), 1u);
    ASSERT_TRUE(tw->scenes().LoadScene("HomeScene"));
    // 120 frames are two seconds of game time, so errors logged after the load, while the scene is
    // running, are caught as well.
    tw.Frames(120);
    EXPECT_EQ(tw->FindAllWithTag(game::HomeSceneMemory::kTag).size(), 1u)
        << "the hub found the start scene's";
    // The streamed text is evaluated only when the check fails, so index 0 is not read from an
    // empty list.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    EXPECT_EQ(tw->FindObjectsOfType<game::HomeSceneAnimatedIcon>().size(), 3u);
}

TEST_F(HomeContentTest, EveryIconTemplateOfTheTableHasItsTaggedMask) {
    for (const game::IconTypeEntry& e : game::IconTypes::Table()) {
        if (e.type == game::IconType::UNUSED) continue;
        Template t = tw->resources().LoadTemplate(e.iconResource);
        ASSERT_TRUE(t.valid()) << e.iconResource;
        Object* o = tw->Instantiate(t);
        ASSERT_NE(o, nullptr) << e.iconResource;
        int masks = 0;
        // Each child adds 1 when it has both the tag and the component. A mask deeper in the tree,
        // or one without the tag, adds nothing.
        for (Object* c : o->children())
            masks += c->CompareTag(game::HomeSceneAnimatedIcon::kMaskTag) && c->GetComponent<SpriteMask>();
        EXPECT_GE(masks, 1) << e.iconResource;
        // Few enough renderers to stay inside one icon's band of 99 orders.
        EXPECT_LT(o->GetComponentsInChildren<Renderer>().size(), 99u) << e.iconResource;
        tw->Destroy(o);
    }
    tw.Frames(1);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(HomeContentTest, TheCompletionOverlayHasItsNamedPartsAndOneHiddenStar) {
    Object* o = tw->Instantiate(tw->resources().LoadTemplate("HomeScenePrefabs/CompletionOverlay"));
    ASSERT_NE(o, nullptr);
    for (const char* name : {"TrySameSceneAgain", "GotoHomeScene"}) {
        Object* icon = o->FindChild(name);
        ASSERT_NE(icon, nullptr) << name;
        auto* c = icon->GetComponent<game::HomeSceneAnimatedIcon>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->changeSceneBySelf) << name;
        EXPECT_NE(c->iconContentContainer.get(), nullptr) << name;
    }
    Object* dim = o->FindChild("SceneCompletionDim");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->GetComponent<SpriteRenderer>()->color.a, 0) << "starts transparent";
    EXPECT_EQ(o->GetComponentsInChildren<game::YouGotAStarObject>().size(), 1u);
    auto* star = o->GetComponentInChildren<game::YouGotAStarObject>();
    EXPECT_NE(star->glow.get(), nullptr);
    EXPECT_NE(star->plus.get(), nullptr);
    tw.Frames(1);
    // The scale is read after a frame has run, so what counts is the star's state once started,
    // not the value in the template.
    EXPECT_EQ(star->object().localScale().x, 0);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

}  // namespace
