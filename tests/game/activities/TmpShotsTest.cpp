/*
 * Drives four activity scenes to chosen moments and saves each as a PNG picture, with no
 * expectations of its own, so a run shows how the scenes look and not whether they are right. The
 * fixture hands an offscreen device to the renderer before a scene opens, and each test then sets
 * the clock or season, starts the scripted play where it needs it and steps game time between
 * pictures.
 */
#include <gtest/gtest.h>
#include <memory>
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "game/activities/SnowmanArmScript.h"
#include "game/activities/RoosterGame.h"
#include "tests/game/activities/ActivityWorld.h"
namespace activities_test {
struct Shots : ActivityWorld {
    std::unique_ptr<engine::OffscreenDevice> device;
    void SetUp() override { device = std::make_unique<engine::OffscreenDevice>(1280, 800, tw->log()); tw->renderer().SetDevice(device.get()); }
    // The renderer is given a bare pointer while the fixture owns the device, so it lets go here,
    // before the device is destroyed with the fixture.
    void TearDown() override { tw->renderer().SetDevice(nullptr); }
    // The extra frame draws whatever the test has just changed; without it the picture would show
    // the frame before.
    void Shot(const char* name) { Frames(1); device->SavePng(std::string("/work/wt/issue12/out/") + name + ".png", tw->log()); }
};
TEST_F(Shots, Winter) {
    season->SetInitialSeason(game::Season::WINTER);
    Open("WinterActivityScene");
    worldTime->SetTime(game::Clock(11, 0, 0, 0.0, 0));
    worldTime->NormalizeClockSpeed();
    game::ScenePlaying::Start(tw.world(), game::IconType::WINTER_ACTIVITY_SCENE);
    auto* l = tw->Find("LeftArm")->GetComponent<game::SnowmanArmScript>();
    // Stops at the frame the arm attaches, or after 7200 frames, two minutes at 60 a second. The
    // rolling picture is taken only if the arm is still loose at frame 600.
    for (int f = 0; f < 7200 && !l->IsAttached; ++f) { Frames(1); if (f == 600) Shot("w_rolling"); }
    Seconds(1.5f);
    Shot("w_built_day");
    worldTime->SetTime(game::Clock(23, 30, 0, 0.0, 0));
    Seconds(2);
    Shot("w_built_night");
}
TEST_F(Shots, Night) {
    Open("NightActivityScene");
    Seconds(0.5f); Shot("n_start");
    game::ScenePlaying::Start(tw.world(), game::IconType::NIGHT_ACTIVITY_SCENE);
    Seconds(12); Shot("n_level1");
    Seconds(20); Shot("n_later");
}
TEST_F(Shots, Rooster) {
    worldTime->NormalizeClockSpeed();
    Open("RoosterActivityScene");
    Seconds(1.5f); Shot("r_evening");
    game::ScenePlaying::Start(tw.world(), game::IconType::ROOSTER_ACTIVITY_SCENE);
    auto* g = tw->FindObjectOfType<game::RoosterGame>();
    // Waits for four rounds played, but at most 6000 frames; the picture is taken either way.
    for (int f = 0; f < 6000 && g->roundsPlayed < 4; ++f) Frames(1);
    Seconds(1.0f); Shot("r_starround");
}
TEST_F(Shots, TreeFriend) {
    Open("TreeFriendScene");
    worldTime->SetTime(game::Clock(10, 10, 0, 0.0, 0));
    worldTime->NormalizeClockSpeed();
    Seconds(1); Shot("t_clockbear");
}
}
