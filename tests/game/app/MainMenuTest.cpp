// The main menu's count and move on, and the play button.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Settings.h"
#include "game/app/MainMenuScene.h"
#include "game/app/PlayButtonScript.h"
#include "game/app/StoredKeys.h"

using namespace engine;
using game::StoredKeys;
using testing_support::TestWorld;

namespace {

struct MainMenuTest : app_test::AppTest {
    TestWorld tw;
};

TEST_F(MainMenuTest, PlaysCountAddsOneToTheStoredCount) {
    auto* menu = tw->CreateObject("Menu")->AddComponent<game::MainMenuScene>();
    // Reading the count also raises and stores it, so a second call gives 2. No frame runs here,
    // which keeps the menu's own counting out of the numbers.
    EXPECT_EQ(menu->GetPlaysCount(), 1);
    EXPECT_EQ(menu->GetPlaysCount(), 2);
    EXPECT_EQ(tw->settings().GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT), 2);
}

TEST_F(MainMenuTest, WithoutTheStartSceneTheMenuLogsInsteadOfFailing) {
    tw->CreateObject("Menu")->AddComponent<game::MainMenuScene>();
    tw.Seconds(11);
    // Still 1 after eleven seconds: the menu counts itself once, not every frame.
    EXPECT_EQ(tw->settings().GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT), 1);
    EXPECT_EQ(tw.ErrorLines().size(), 2u) << "no music manager, then no scene change manager";
}

TEST_F(MainMenuTest, EveryTapBouncesSoundsAndRaisesTheEvent) {
    Object* button = tw->CreateObject("PlayButton");
    // The scale is set before the script is added, because the script has already taken it as its
    // initial scale by the check below, before any frame runs.
    button->SetLocalScale({2, 2, 1});
    auto* sound = button->AddComponent<AudioSource>();
    sound->clip = "Sounds/Pop";
    auto* play = button->AddComponent<game::PlayButtonScript>();
    EXPECT_EQ(play->initialScale, 2);
    int taps = 0;
    play->onPlayButtonTapped.AddListener([&taps] { ++taps; });
    tw.Frames(1);

    // None of these four calls may count as a tap, play the sound or move the scale.
    play->OnTouchUp(false);
    play->OnTouchDown();
    play->OnTouchStationary();
    play->OnTouchCancelled();
    tw.Frames(5);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(button->localScale().x, 2);

    play->OnTouchUp(true);
    tw.Frames(3);
    // Comes three frames after the first tap, while the button may still be bouncing.
    play->OnTouchUp(true);  // no cooldown
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(sound->IsPlaying());
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        tw.Frames(1);
        peak = std::max(peak, button->localScale().x);
    }
    // At least a tenth above the resting scale of 2 at some point in those 12 frames.
    EXPECT_GT(peak, 2.2f);
    tw.Seconds(1);
    // Back to 2 even after overlapping taps, so the second bounce must not take a swollen scale as
    // its resting size. The depth stays exactly 1.
    EXPECT_NEAR(button->localScale().x, 2, 1e-4f);
    EXPECT_NEAR(button->localScale().y, 2, 1e-4f);
    EXPECT_EQ(button->localScale().z, 1);
}

}  // namespace
