/*
 * Checks the canvas picture that is laid over a world icon while the screen is washed, so that the
 * icon keeps its own colours. The fixture builds a small scene with a clock, a camera, a sky and
 * an icon; each test sets the hour, lets a second pass for the opacity to settle, and then reads
 * the copy's alpha, place and size. Input state is shared by the whole process, so it is reset
 * before and after each test.
 */
#include "game/home/WashFreeCopy.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SceneCompletionManager.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/WorldTimeGraphicsManager.h"
#include "game/input/InputController.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"
#include "tests/support/TestWorld.h"

namespace {

// A home icon in the view's corner of a scene with a sky: the wash follows the clock.
class WashFreeCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::InputController::ResetForTests();
        engine::Object* worldObject = tw->CreateObject("World");
        worldTime = worldObject->AddComponent<game::WorldTime>();
        worldObject->AddComponent<game::WorldTimePhaseOfDay>();
        tw.Frames(1);  // the clock starts at the device's time; the tests set it after
        // A camera seeing 10 units high on 1280 x 800.
        engine::Object* cam = tw->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<engine::PostProcessing>();
        sceneConfig = tw->CreateObject("SceneConfig");
        sceneConfig->SetTag("SceneConfig");
        completion = sceneConfig->AddComponent<game::SceneCompletionManager>();
        seasons = sceneConfig->AddComponent<game::SeasonChangeManager>();
        tw->CreateObject("Sky")->AddComponent<game::WorldTimeGraphicsManager>();
        icon = tw->CreateObject("HomeButton");
        icon->SetPosition({2, 1, 0});
        icon->SetLocalScale({1.3f, 1.3f, 1});
        // No frame has run since the copy was added, so it has its picture and size before its
        // first update.
        copy = icon->AddComponent<game::WashFreeCopy>();
        copy->picture = "Scenes/Common/HomeIconWhole";
        copy->size = {3.8f, 3.8f};
    }
    void TearDown() override { game::InputController::ResetForTests(); }
    // The clock is stopped first, so the hour stays put during the seconds a test then waits.
    void SetTime(int hour, int minute) {
        worldTime->SetClockSpeed(0);
        worldTime->SetTime(game::Clock(hour, minute, 0, 0.0, 0));
        tw.Frames(1);
    }
    // Gives -1 while no image exists, so a test expecting 0 also proves that the image is there
    // and merely transparent.
    float Shown() const { return copy->image() ? copy->image()->color.a : -1; }

    testing_support::TestWorld tw;
    game::WorldTime* worldTime = nullptr;
    engine::Object* sceneConfig = nullptr;
    game::SceneCompletionManager* completion = nullptr;
    game::SeasonChangeManager* seasons = nullptr;
    engine::Object* icon = nullptr;
    game::WashFreeCopy* copy = nullptr;
};

TEST_F(WashFreeCopyTest, ShownOverTheIconAsStronglyAsTheWashIsOn) {
    SetTime(12, 0);
    tw.Seconds(1);
    EXPECT_EQ(Shown(), 0) << "by day the world is not washed and the icon shows as it is";

    for (int hour : {23, 19}) {  // the night's deep wash, the evening's light one
        SetTime(hour, 0);
        tw.Seconds(1);
        EXPECT_FLOAT_EQ(Shown(), 1) << hour;
    }
    // Over the icon on a 1280 x 800 screen seeing 10 units high: 80 pixels a unit.
    const engine::CanvasImage* image = copy->image();
    // The screen's centre is (640, 400), so the icon at (2, 1) lands at (800, 480), and its width
    // is 3.8 * 1.3 * 80 = 395.2 pixels.
    EXPECT_EQ(image->sprite, "Scenes/Common/HomeIconWhole");
    EXPECT_NEAR(image->object().position().x, 640 + 2 * 80, 0.01);
    EXPECT_NEAR(image->object().position().y, 400 + 1 * 80, 0.01);
    EXPECT_NEAR(image->size.x, 3.8 * 1.3 * 80, 0.01);
    // It follows the icon's bounce.
    icon->SetLocalScale({1.56f, 1.56f, 1});
    // One frame is enough here: the size follows the icon at once.
    tw.Frames(1);
    EXPECT_NEAR(image->size.y, 3.8 * 1.56 * 80, 0.01);

    // The second argument is a ceiling: a wash of 0.55 would give more, but the result stays at
    // 0.4.
    EXPECT_FLOAT_EQ(game::WashFreeCopy::CopyAlpha(0.075f, 1), 0.5f);
    EXPECT_FLOAT_EQ(game::WashFreeCopy::CopyAlpha(0.55f, 0.4f), 0.4f);
}

// The copy returns to full strength before the next cover is tried, so each zero has a single
// cause.
TEST_F(WashFreeCopyTest, StepsAsideUnderTheCompletionOverlayASeasonChangeAndWithItsIcon) {
    SetTime(23, 0);
    tw.Seconds(1);
    ASSERT_FLOAT_EQ(Shown(), 1);

    icon->SetActive(false);
    tw.Seconds(1);
    EXPECT_EQ(Shown(), 0) << "a hidden icon has no copy";
    icon->SetActive(true);
    tw.Seconds(1);
    EXPECT_FLOAT_EQ(Shown(), 1);

    seasons->OnSeasonChanged(game::Season::SUMMER, game::Season::FALL, {});
    tw.Seconds(1);
    EXPECT_EQ(Shown(), 0) << "the season change's veil covers the icon too";
    // Waits for the whole transition and a second more, then sets the hour again so the night's
    // wash is certain.
    tw.Seconds(game::SeasonChangeManager::kTransitionDuration + 1);
    SetTime(23, 0);
    tw.Seconds(1);
    EXPECT_FLOAT_EQ(Shown(), 1);

    completion->completionOverlay = tw->CreateObject("CompletionOverlay");
    tw.Seconds(1);
    EXPECT_EQ(Shown(), 0) << "the completion overlay dims the scene's own way home";
}

// With neither picture nor size given, both come from the sprite beside it. The pivot is at the
// bottom middle, so the centre of the one unit high board lies half a unit above its origin, at
// 440 pixels, and not at 400.
TEST_F(WashFreeCopyTest, WithoutAPictureCopiesItsOwnSpriteAndTint) {
    auto* board = tw->CreateObject("Board");
    auto* sprite = board->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "Props/HomeButtonBoard";
    sprite->size = {2, 1};
    sprite->pivot = engine::Vec2{0.5f, 0};
    auto* own = board->AddComponent<game::WashFreeCopy>();
    SetTime(23, 0);
    tw.Seconds(1);
    const engine::CanvasImage* image = own->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "Props/HomeButtonBoard");
    // Centred on the drawn rectangle, which stands on the object's origin.
    EXPECT_NEAR(image->object().position().y, 400 + 0.5 * 80, 0.01);
    EXPECT_NEAR(image->size.x, 2 * 80, 0.01);

    // The wash is fully on, so the sprite's own alpha of 0.6 is what limits the copy. Without it a
    // fading button would keep a solid picture on top.
    sprite->color = {1, 0.8f, 0.5f, 0.6f};  // an armed button's tint, half faded
    tw.Seconds(1);
    EXPECT_FLOAT_EQ(image->color.g, 0.8f);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
}

}  // namespace
