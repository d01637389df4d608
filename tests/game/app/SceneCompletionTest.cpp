// Completion of an activity scene: the overlay, its icons and dim, the reward star and its
// timeline, panning under the overlay, and the road of one tap from the hub and back.
#include <gtest/gtest.h>

#include <cmath>

#include "../home/HomeTestSupport.h"
#include "engine/anim/TweenManager.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SceneCompletionManager.h"
#include "game/app/YouGotAStarObject.h"
#include "game/home/EarnedStarsContainer.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/input/CameraPanController.h"
#include "game/world/CameraContainingSceneSetup.h"

using namespace engine;
using game::HomeSceneAnimatedIcon;
using game::IconType;
using game::SceneCompletionManager;
using game::YouGotAStarObject;

namespace {

// Works on shipped activity scenes. The manager belongs to the open scene, so the pointer has to
// be fetched again whenever a scene is loaded, even one of the same name.
struct CompletionTest : home_test::HomeTest {
    SceneCompletionManager* manager = nullptr;

    // A failed ASSERT leaves only this helper, not the test that called it. The frame lets the new
    // scene start before its manager is looked up, and clearing the log makes later error checks
    // cover only what the completion causes.
    void OpenScene(const std::string& name) {
        ASSERT_TRUE(tw->scenes().LoadScene(name));
        Frames(1);
        manager = game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world());
        ASSERT_NE(manager, nullptr);
        tw.ClearLines();
    }
    Object* Overlay() { return manager->completionOverlay.get(); }
    // Searches the root objects instead of asking the manager, so a second overlay that the
    // manager holds no handle to would be counted too. One that is already being destroyed is left
    // out.
    int OverlayCount() {
        int n = 0;
        for (Object* r : tw->RootObjects()) n += r->name() == "CompletionOverlay" && !r->isDestroying();
        return n;
    }
    // The child must exist, as the result of the search is used unchecked. The test with an
    // incomplete template reads the log instead.
    HomeSceneAnimatedIcon* OverlayIcon(const char* name) {
        return Overlay()->FindChild(name)->GetComponent<HomeSceneAnimatedIcon>();
    }
    YouGotAStarObject* Star() { return Overlay()->GetComponentInChildren<YouGotAStarObject>(); }
    Vec3 Camera() { return MainCamera()->object().position(); }
};

TEST_F(CompletionTest, TheOverlayCentresOnTheCameraAndSetsUpItsIconsAndDim) {
    OpenScene("WinterActivityScene");
    SetReward(false);
    // The camera is moved off the origin so that an overlay left at its default place would be
    // noticed. Only x and y are taken over; z becomes 0, not the camera's -10.
    MainCamera()->object().SetPosition({6, -3, -10});
    manager->OnSceneCompletion(IconType::WINTER_ACTIVITY_SCENE);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->position(), Vec3(6, -3, 0));
    EXPECT_EQ(OverlayIcon("TrySameSceneAgain")->iconType, IconType::WINTER_ACTIVITY_SCENE);
    EXPECT_EQ(OverlayIcon("GotoHomeScene")->iconType, IconType::HOME_SCENE);
    EXPECT_TRUE(OverlayIcon("TrySameSceneAgain")->changeSceneBySelf);
    EXPECT_TRUE(OverlayIcon("GotoHomeScene")->changeSceneBySelf);

    auto* dim = Overlay()->FindChild("SceneCompletionDim")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(dim->color.a, 0);
    Seconds(0.25f);
    // Halfway through a fade of half a second the alpha is 0.5. One frame at 60 per second adds
    // about 0.033, so the tolerance forgives a single frame.
    EXPECT_NEAR(dim->color.a, 0.5f, 0.04f);
    Seconds(0.3f);
    EXPECT_NEAR(dim->color.a, 1, 1e-4);

    // The icons show their scenes.
    Seconds(1);
    EXPECT_EQ(OverlayIcon("TrySameSceneAgain")->shownResource, "HomeScenePrefabs/WinterActivityScene");
    EXPECT_EQ(OverlayIcon("GotoHomeScene")->shownResource, "HomeScenePrefabs/HomeSceneAnimatedIcon");
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(CompletionTest, TwoReportsGiveOneOverlayAndOneStar) {
    OpenScene("FallActivityScene");
    SetReward(true);
    SetStars(3);
    manager->OnSceneCompletion(IconType::FALL_ACTIVITY_SCENE);
    Object* first = Overlay();
    Seconds(0.5f);
    manager->OnSceneCompletion(IconType::FALL_ACTIVITY_SCENE);
    manager->OnSceneCompletion(IconType::WATER_ACTIVITY_SCENE);
    Seconds(2);
    // The same pointer shows that the first overlay was kept, and the count shows that no other
    // one stands beside it.
    EXPECT_EQ(Overlay(), first);
    EXPECT_EQ(OverlayCount(), 1);
    // Three reports with the reward drawn still add one star: 3 + 1 = 4.
    EXPECT_EQ(Saved().rewardStarCount, 4);
    EXPECT_EQ(OverlayIcon("TrySameSceneAgain")->iconType, IconType::FALL_ACTIVITY_SCENE)
        << "the first report wins";
}

TEST_F(CompletionTest, WithoutADrawnRewardTheStarStaysHidden) {
    // A stored "no" and a missing key must behave alike. Each pass loads the scene again, so the
    // second does not inherit the first one's overlay.
    for (bool absent : {false, true}) {
        OpenScene("SpringActivityScene");
        SetStars(2);
        if (absent)
            tw->settings().DeleteKey(game::StoredKeys::REWARD_AFTER_SCENE);
        else
            SetReward(false);
        manager->OnSceneCompletion(IconType::SPRING_ACTIVITY_SCENE);
        // A rewarded star has landed well within 2 s, so a scale of 0 after 3 s means that it
        // never showed, not that it is still to come.
        Seconds(3);
        EXPECT_EQ(Saved().rewardStarCount, 2) << absent;
        EXPECT_EQ(Star()->object().localScale().x, 0) << absent;
    }
}

TEST_F(CompletionTest, ARewardedStarDropsFromThirteenUnitsUpSpinsTwiceAndLandsAtEight) {
    OpenScene("NightActivityScene");
    SetReward(true);
    SetStars(3);
    MainCamera()->object().SetPosition({2, 1, -10});
    manager->OnSceneCompletion(IconType::NIGHT_ACTIVITY_SCENE);
    // No frame has run since the report, so the stored count does not depend on the animation
    // being played to its end.
    EXPECT_EQ(Saved().rewardStarCount, 4) << "stored at once";
    YouGotAStarObject* star = Star();
    Object& s = star->object();
    auto* sprite = s.GetComponent<SpriteRenderer>();
    // While the star is hidden its own scale is 0, so the size it grows to has to come from the
    // copy it keeps.
    const Vec3 rest = star->restScale;
    EXPECT_EQ(rest, Vec3(4.5f, 4.5f, 1)) << "the template's scale";

    Seconds(0.95f);
    EXPECT_EQ(s.localScale().x, 0) << "hidden until it appears";
    EXPECT_EQ(sprite->color.a, 0);
    // Stops at the first frame in which the star has been placed for its drop. The threshold of 10
    // lies between the landing height 1 + 8 = 9 and the start 1 + 13 = 14, so only the top of the
    // drop can meet it. The waits below count from this moment.
    FramesUntil([&] { return s.position().y > 10; }, 0.2f);
    EXPECT_NEAR(s.position().y, 1 + 13, 0.3f) << "shows 13 units above the camera centre";
    EXPECT_NEAR(s.position().x, 2, 1e-4);

    Seconds(0.25f);
    EXPECT_NEAR(sprite->color.a, 1, 1e-4);
    Seconds(0.3f);  // 1.5 s
    // The angle is not wrapped at 360, which is what lets two full turns be told from none.
    EXPECT_NEAR(s.localRotation(), 720, 1e-2);
    EXPECT_NEAR(s.localScale().x, rest.x, 1e-3);
    EXPECT_NEAR(star->glow->object().localScale().x, 1, 1e-3);
    EXPECT_NEAR(star->glow->color.a, 1, 1e-4);
    Seconds(0.2f);  // 1.7 s
    EXPECT_NEAR(s.position().y, 1 + 8, 1e-3) << "landed 8 units above the centre";
    EXPECT_NEAR(star->plus->object().localScale().x, 1, 1e-3);
    EXPECT_NEAR(star->plus->color.a, 1, 1e-4);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(CompletionTest, AtTwentyStarsARewardPlaysTheStarAndStoresTwenty) {
    OpenScene("WormActivityScene");
    SetReward(true);
    SetStars(20);
    manager->OnSceneCompletion(IconType::WORM_ACTIVITY_SCENE);
    Seconds(2);
    // Twenty is the ceiling: the reward would make 21, but 20 is stored and the star still grows
    // to its full size.
    EXPECT_EQ(Saved().rewardStarCount, 20);
    EXPECT_NEAR(Star()->object().localScale().x, Star()->restScale.x, 1e-3);
}

TEST_F(CompletionTest, UnderTheOverlayPanningStopsAndTheOverlayFollowsAGlidingCamera) {
    OpenScene("ForestScene");
    SetReward(false);
    Seconds(0.5f);
    auto* pan = MainCamera()->GetComponent<game::CameraPanController>();
    ASSERT_NE(pan, nullptr);

    // Moves the finger in ten equal steps with a frame after each, so the pan sees a steady
    // movement rather than one jump. From x 900 to 700 that is 20 per frame, with the third step
    // at 840.
    auto drag = [&](Vec2 from, Vec2 to) {
        tw->input().TouchDown(1, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            tw->input().TouchMove(1, from + (to - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        tw->input().TouchUp(1, to);
        Frames(1);
    };
    // Before the completion a drag pans (and leaves a glide).
    const Vec3 start = Camera();
    drag({900, 400}, {700, 400});
    Frames(2);
    EXPECT_GT(Camera().x, start.x + 1) << "the stand-in scene pans";

    manager->OnSceneCompletion(IconType::FOREST_SCENE);
    // The glide goes on; the overlay stays centred on the camera every frame.
    bool followed = true;
    // The overlay is compared with the camera after each whole frame, so it has to take up the
    // camera's movement of that same frame. The results are gathered in one flag to report a
    // failure once instead of thirty times.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        Vec3 c = Camera();
        Vec3 o = Overlay()->position();
        followed = followed && std::fabs(o.x - c.x) < 1e-4f && std::fabs(o.y - c.y) < 1e-4f && o.z == 0;
    }
    EXPECT_TRUE(followed);
    // The comparison below is exact, so the camera must have come to rest first.
    Seconds(1.5f);  // the glide is over
    const Vec3 before = Camera();
    // This drag goes right, which would take the camera back towards where it came from. There is
    // room on that side, so a camera that stays put is not merely stopped at a limit.
    drag({700, 300}, {1000, 500});
    Frames(3);
    EXPECT_EQ(Camera(), before) << "no panning under the overlay";
    EXPECT_FALSE(pan->cameraPanEnabled);
}

TEST_F(CompletionTest, TheHomeIconOfTheOverlayGoesHomeAndTheReplayIconReopensTheScene) {
    for (const char* which : {"GotoHomeScene", "TrySameSceneAgain"}) {
        OpenScene("WaterActivityScene");
        SetReward(false);
        manager->OnSceneCompletion(IconType::WATER_ACTIVITY_SCENE);
        Seconds(1.5f);  // the icons have popped up
        Object& icon = *Overlay()->FindChild(which);
        TapWorld(icon.position());
        // A change activates its scene after 1.6 s and returns input after 2.1 s, which leaves 1.4
        // s for what the icon does before it starts the change.
        Seconds(3.5f);
        const std::string expected =
            std::string(which) == "GotoHomeScene" ? "HomeScene" : "WaterActivityScene";
        EXPECT_EQ(tw->scenes().activeSceneName(), expected) << which;
        EXPECT_TRUE(game::InputController::IsInputEnabled()) << which;
        EXPECT_TRUE(tw.ErrorLines().empty()) << which;
        // For the replay the scene's name is the same before and after, so the name alone proves
        // nothing. A manager without an overlay shows that the scene was really loaded again.
        if (expected == "WaterActivityScene") {
            manager = game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world());
            EXPECT_EQ(manager->completionOverlay.get(), nullptr) << "a fresh scene";
        }
    }
}

TEST_F(CompletionTest, ATemplateWithoutItsPartsLogsAndStillShowsTheOverlay) {
    OpenScene("ForestHarvestActivityScene");
    SetReward(true);
    // Replaced before the report, because the overlay is built from the template during that call.
    manager->completionOverlayTemplate = tw->resources().LoadTemplate("TestIcons/NoMask");
    manager->OnSceneCompletion(IconType::FOREST_HARVEST_ACTIVITY_SCENE);
    ASSERT_NE(Overlay(), nullptr);
    const auto errors = tw.ErrorLines();
    auto has = [&](const char* part) {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("\"TrySameSceneAgain\""));
    EXPECT_TRUE(has("\"GotoHomeScene\""));
    EXPECT_TRUE(has("\"SceneCompletionDim\""));
    EXPECT_TRUE(has("carries no YouGotAStarObject"));
    Seconds(1);  // and nothing breaks afterwards
}

// The road of one tap in one world: the hub, a star spent, the scene, its completion with a
// reward star, the home icon, and the hub again with icons not shown lately.
TEST_F(CompletionTest, TheRoadOfOneTapFromTheHubToACompletedSceneAndBack) {
    // With one star in store each step shows in the count: the tap spends it (1 to 0) and the
    // completion earns one (0 to 1).
    SetStars(1);
    SetReward(true);
    ASSERT_TRUE(tw->scenes().LoadScene("HomeScene"));
    Frames(1);
    auto* hub = tw->FindObjectOfType<game::HomeSceneAnimated>();
    Seconds(2);
    const std::vector<HomeSceneAnimatedIcon*> first = hub->ShownIcons();
    std::vector<IconType> before;
    // The types are copied because the icons go away with this hub, and the comparison is made
    // after a second hub has been loaded.
    for (auto* i : first) before.push_back(i->iconType);
    HomeSceneAnimatedIcon* chosen = first[0];
    const IconType type = chosen->iconType;
    const std::string scene = game::IconTypes::SceneName(type);
    TapWorld(chosen->object().position());
    Seconds(3.2f);
    EXPECT_EQ(Saved().rewardStarCount, 0) << "the star was spent as the change began";
    EXPECT_EQ(Saved().playedGamesCount, 1);
    Seconds(2.5f);
    ASSERT_EQ(tw->scenes().activeSceneName(), scene);
    EXPECT_TRUE(game::InputController::IsInputEnabled());

    manager = game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world());
    manager->OnSceneCompletion(type);
    EXPECT_EQ(Saved().rewardStarCount, 1);
    Seconds(2);
    TapWorld(Overlay()->FindChild("GotoHomeScene")->position());
    Seconds(3.5f);
    ASSERT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    // The earlier pointer belonged to the hub that was left, so the new one has to be looked up.
    hub = tw->FindObjectOfType<game::HomeSceneAnimated>();
    Frames(1);
    for (auto* icon : hub->ShownIcons())
        EXPECT_EQ(std::count(before.begin(), before.end(), icon->iconType), 0) << "shown lately";
    EXPECT_EQ(hub->earnedStarsContainer->starObjects.size(), 1u) << "the reward star is held";
    // Only the tap on the hub counted as a game played; completing the scene and going home add
    // nothing.
    EXPECT_EQ(Saved().playedGamesCount, 1);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

}  // namespace
