// The scene icon: the IconType table, content loading and masking, the pop-up and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HomeTestSupport.h"
#include "engine/anim/TweenManager.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SceneChangeManager.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/util/FindService.h"

using namespace engine;
using game::HomeSceneAnimatedIcon;
using game::IconType;
using game::IconTypes;

namespace {

// The rows pin both texts for each numeric value, because neither can be worked out from the
// other: value 3 opens "ShyFlyScene" but its template is "ShyFlyActivityScene".
TEST(IconTypeTable, NamesEveryLoadedSceneAndItsIconTemplate) {
    struct Row {
        int value;
        const char* scene;
        const char* resource;
    };
    const Row rows[] = {
        {0, "ForestScene", "HomeScenePrefabs/ForestScene"},
        {1, "TreeFriendScene", "HomeScenePrefabs/TreeFriendScene"},
        {2, "RoosterActivityScene", "HomeScenePrefabs/RoosterActivityScene"},
        {3, "ShyFlyScene", "HomeScenePrefabs/ShyFlyActivityScene"},
        {4, "WinterActivityScene", "HomeScenePrefabs/WinterActivityScene"},
        {5, "FallActivityScene", "HomeScenePrefabs/FallActivityScene"},
        {6, "SpringActivityScene", "HomeScenePrefabs/SpringActivityScene"},
        {7, "SummerActivityScene", "HomeScenePrefabs/SummerActivityScene"},
        {8, "NightActivityScene", "HomeScenePrefabs/NightActivityScene"},
        {9, "WormActivityScene", "HomeScenePrefabs/WormActivityScene"},
        {10, "ForestHarvestActivityScene", "HomeScenePrefabs/ForestHarvestActivityScene"},
        {11, "WaterActivityScene", "HomeScenePrefabs/WaterActivityScene"},
        {12, "HomeScene", "HomeScenePrefabs/HomeSceneAnimatedIcon"},
        {13, "", "HomeScenePrefabs/"},
    };
    // The template path is checked in two places, the static table and the map that a newly made
    // icon carries, so the two cannot drift apart. A type missing from the map makes at() throw,
    // which fails the test.
    for (const Row& r : rows) {
        auto t = static_cast<IconType>(r.value);
        EXPECT_EQ(IconTypes::SceneName(t), r.scene) << r.value;
        EXPECT_EQ(IconTypes::IconResource(t), r.resource) << r.value;
        EXPECT_EQ(HomeSceneAnimatedIcon().iconTypeToResource.at(t), r.resource) << r.value;
    }
    // Values outside the table give empty texts, on the negative side too. This differs from 13,
    // which still yields the bare folder prefix as its template path.
    for (int v : {14, 20, 1000, -1}) {
        EXPECT_EQ(IconTypes::SceneName(static_cast<IconType>(v)), "") << v;
        EXPECT_EQ(IconTypes::IconResource(static_cast<IconType>(v)), "") << v;
    }
    // The list holds values 0 to 11 in ascending order, so 12 and 13 of the table above are left
    // out of it.
    std::vector<IconType> all = HomeSceneAnimatedIcon::GetAllIconTypes();
    ASSERT_EQ(all.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], static_cast<IconType>(i));
    // A fresh list each time: a caller may change its copy.
    all.clear();
    EXPECT_EQ(HomeSceneAnimatedIcon::GetAllIconTypes().size(), 12u);
}

// Runs each test inside the loaded hub. The log is cleared after the first frame, so ErrorCount()
// counts only what the test itself causes.
struct SceneIconTest : home_test::HomeTest {
    SceneIconTest() {
        tw->scenes().LoadScene("HomeScene");
        Frames(1);
        tw.ClearLines();
    }

    // An icon of the shipped template, outside the hub; started on the next frame.
    HomeSceneAnimatedIcon* MakeIcon(IconType type, int orderNumber = 1, Vec3 at = {20, 0, 0}) {
        // The icon's fields are filled in after Instantiate but before a frame has run. Tests use
        // the same gap to change the template map, the scale or the delay, which must be in place
        // when the icon starts.
        Template t = tw->resources().LoadTemplate("HomeScenePrefabs/SceneIcon");
        Object* o = tw->Instantiate(t, at);
        auto* icon = o->GetComponent<HomeSceneAnimatedIcon>();
        icon->iconType = type;
        icon->orderNumber = orderNumber;
        return icon;
    }
    // Returns the first child that is not on its way out, or null when the container holds none,
    // so content that is being replaced is never mistaken for the current one.
    Object* Content(HomeSceneAnimatedIcon* icon) {
        Object* container = icon->iconContentContainer.get();
        for (Object* c : container->children())
            if (!c->isDestroying()) return c;
        return nullptr;
    }
    int ErrorCount() { return static_cast<int>(tw.ErrorLines().size()); }
};

// Order number 3 gives the icon the sorting band 300 to 399. The mask's range spans the whole
// band, while the renderers are numbered from 301 upwards.
TEST_F(SceneIconTest, TheContentIsLoadedOnceAndMaskedIntoTheIconsBandKeepingItsLayering) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::FOREST_SCENE, 3);
    // The map belongs to this one icon, so pointing a type at a test template leaves other icons
    // alone.
    icon->iconTypeToResource[IconType::FOREST_SCENE] = "TestIcons/FiveRenderers";
    Frames(1);
    Object* content = Content(icon);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->name(), "FiveRenderers");
    EXPECT_EQ(content->localScale().x, 1);
    EXPECT_EQ(content->localScale().y, 1);
    EXPECT_EQ(icon->shownResource, "TestIcons/FiveRenderers");

    auto* mask = content->FindChild("Mask")->GetComponent<SpriteMask>();
    EXPECT_TRUE(mask->isCustomRangeActive);
    EXPECT_EQ(mask->backSortingOrder, 300);
    EXPECT_EQ(mask->frontSortingOrder, 399);
    // Template orders -3 (A), 0 (B1), 2 (mask), 7 (C), 40 (D) become 301..305 in that order.
    auto order = [&](const char* path) {
        return content->Find(path)->GetComponent<Renderer>()->sortingOrder;
    };
    EXPECT_EQ(order("A"), 301);
    EXPECT_EQ(order("B/B1"), 302);
    EXPECT_EQ(order("Mask"), 303);
    EXPECT_EQ(order("C"), 304);
    EXPECT_EQ(order("D"), 305);
    EXPECT_TRUE(tw.HasLine("Icon #3: sorting orders start from 300"));
    EXPECT_TRUE(tw.HasLine("Re-sorted 5 renderers."));

    // Later frames keep the same content.
    Frames(5);
    // Comparing the pointers shows that nothing was reloaded, since fresh content would be another
    // object.
    EXPECT_EQ(Content(icon), content);
    EXPECT_EQ(ErrorCount(), 0);
}

// The type is a plain field and nothing is called when it is written, so the icon has to notice
// the change in its own frame update.
TEST_F(SceneIconTest, ChangingTheTypeSwapsTheContentOnTheNextFrame) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::FOREST_SCENE);
    Frames(1);
    Object* first = Content(icon);
    ASSERT_NE(first, nullptr);
    icon->iconType = IconType::WATER_ACTIVITY_SCENE;
    Frames(1);
    Object* second = Content(icon);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(icon->shownResource, "HomeScenePrefabs/WaterActivityScene");
    // Counts the real children, where Content() would skip one still being destroyed.
    EXPECT_EQ(icon->iconContentContainer->childCount(), 1u) << "the old content is gone";
    EXPECT_EQ(ErrorCount(), 0);
}

// The template does have a mask, but under "Deep", and only a direct child counts. The content is
// still shown; Picture keeps its order 3 instead of moving into the band of order number 2, and
// the deep mask's range stays off.
TEST_F(SceneIconTest, ContentWithoutADirectMaskChildIsAnErrorAndStaysUnsorted) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::FOREST_SCENE, 2);
    icon->iconTypeToResource[IconType::FOREST_SCENE] = "TestIcons/NoMask";
    Frames(1);
    ASSERT_NE(Content(icon), nullptr);
    EXPECT_TRUE(tw.HasLine("ERROR: Home scene icon did not contain a mask!"));
    EXPECT_EQ(Content(icon)->Find("Picture")->GetComponent<Renderer>()->sortingOrder, 3);
    EXPECT_EQ(Content(icon)->Find("Deep/Mask")->GetComponent<SpriteMask>()->isCustomRangeActive, false);
    Frames(3);
    EXPECT_EQ(ErrorCount(), 1) << "reported once, not every frame";
}

// Value 13 has a path that names no template, while 14 and 250 have an empty path. All of them end
// in the same single error.
TEST_F(SceneIconTest, ATypeWithoutATemplateLogsOnceAndShowsNothing) {
    for (int value : {13, 14, 250}) {
        // Icons from earlier rounds stay alive, so the log is cleared for each value and the count
        // covers the new icon alone.
        tw.ClearLines();
        HomeSceneAnimatedIcon* icon = MakeIcon(static_cast<IconType>(value));
        Frames(4);
        EXPECT_EQ(Content(icon), nullptr) << value;
        EXPECT_EQ(ErrorCount(), 1) << value;
        ASSERT_FALSE(tw.ErrorLines().empty());
        EXPECT_NE(tw.ErrorLines()[0].find("no icon template"), std::string::npos) << tw.ErrorLines()[0];
        // A valid type afterwards loads normally.
        icon->iconType = IconType::HOME_SCENE;
        Frames(1);
        ASSERT_NE(Content(icon), nullptr) << value;
        EXPECT_EQ(ErrorCount(), 1) << value;
    }
}

// The start scale is taken when the icon starts, so 1.5 must be set before the first frame. The
// icon then drops to zero, is still there after 0.45 s of the 0.5 s delay, is growing by 0.65 s
// and has settled by 1.45 s.
TEST_F(SceneIconTest, ItPopsUpToItsStartScaleAfterItsDelay) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::FOREST_SCENE);
    icon->object().SetLocalScale({1.5f, 1.5f, 1});
    icon->appearDelay = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(icon->startScale, 1.5f);
    EXPECT_EQ(icon->object().localScale().x, 0);
    Seconds(0.45f);
    EXPECT_EQ(icon->object().localScale().x, 0) << "still waiting";
    Seconds(0.2f);
    EXPECT_GT(icon->object().localScale().x, 0) << "popping up";
    Seconds(0.8f);
    EXPECT_NEAR(icon->object().localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(icon->object().localScale().y, 1.5f, 1e-3);
}

// With the first accepted tap at 0 s, the one at 0.5 s is refused and the one at 1.05 s is
// accepted. The refused tap therefore does not restart the cooldown, which would otherwise last
// until 1.5 s.
TEST_F(SceneIconTest, TapsOutsideTheCooldownRaiseTheEventWithTheSceneName) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::SHYFLY_SCENE);
    std::vector<std::pair<IconType, std::string>> heard;
    icon->onHomeSceneIconSelected.AddListener([&](IconType t, std::string s) { heard.emplace_back(t, s); });
    Seconds(1.5f);  // popped up

    icon->OnTouchUp(false);  // moved or held: not a tap
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Tween::IsTweening(icon->object())) << "no bounce";

    icon->OnTouchUp(true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, IconType::SHYFLY_SCENE);
    EXPECT_EQ(heard[0].second, "ShyFlyScene");
    EXPECT_TRUE(icon->tapCooldown);
    Seconds(0.5f);
    icon->OnTouchUp(true);
    EXPECT_EQ(heard.size(), 1u) << "0.5 s later: still cooling down";
    Seconds(0.55f);
    EXPECT_FALSE(icon->tapCooldown);
    icon->OnTouchUp(true);
    EXPECT_EQ(heard.size(), 2u) << "1 s after the accepted tap";

    // Waits out the cooldown of the last accepted tap, so that the disabled flag alone can be what
    // stops this one.
    Seconds(1.1f);
    icon->tappingEnabled = false;
    icon->OnTouchUp(true);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SceneIconTest, TheBouncePunchesAfterATenthAndSettlesAtTheStartScale) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::FOREST_SCENE);
    Seconds(1.5f);
    ASSERT_NEAR(icon->object().localScale().x, 1, 1e-3);
    icon->OnTouchUp(true);
    Seconds(0.08f);
    EXPECT_NEAR(icon->object().localScale().x, 1, 1e-3) << "waits 0.1 s";
    float peak = 0;
    // The punch rises and falls again, so the largest scale is gathered frame by frame; a single
    // reading could miss it.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        peak = std::max(peak, icon->object().localScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    Seconds(0.2f);
    EXPECT_NEAR(icon->object().localScale().x, 1, 1e-3);
}

// The icon leads to the hub, which is already the active scene, so the scene name alone could not
// prove a change. The transition count and the blocked input show that it began within the tap
// itself.
TEST_F(SceneIconTest, ASelfChangingIconStartsTheSceneChangeItself) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::HOME_SCENE);
    icon->changeSceneBySelf = true;
    Seconds(1.5f);
    const int before = game::FindService<game::SceneChangeManager>(tw.world())->transitionCount;
    icon->OnTouchUp(true);
    EXPECT_EQ(game::FindService<game::SceneChangeManager>(tw.world())->transitionCount, before + 1);
    EXPECT_FALSE(game::InputController::IsInputEnabled()) << "the change has begun";
    Seconds(3.5f);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    EXPECT_TRUE(tw.ErrorLines().empty());
}

// The listener is still called, with an empty name; starting from "unset" tells that apart from
// never being called. The failed change must hand input back, or the hub would stay deaf to
// touches.
TEST_F(SceneIconTest, AnEmptySceneNameIsTheSceneChangesErrorAndInputComesBack) {
    HomeSceneAnimatedIcon* icon = MakeIcon(IconType::UNUSED);
    icon->changeSceneBySelf = true;
    std::string heardScene = "unset";
    icon->onHomeSceneIconSelected.AddListener([&](IconType, std::string s) { heardScene = s; });
    Seconds(1.5f);
    icon->OnTouchUp(true);
    EXPECT_EQ(heardScene, "");
    Seconds(3);
    EXPECT_TRUE(tw.HasLine("ERROR: SceneChangeManager: scene \"\" is not part of the build"));
    EXPECT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    EXPECT_TRUE(game::InputController::IsInputEnabled());
}

}  // namespace
