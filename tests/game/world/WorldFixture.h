// A headless World with the persistent world object (clock, phases of day, season, weather) and
// the music object, as start-up makes them; the clock set by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "game/input/InputController.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"
#include "tests/support/TestWorld.h"

namespace world_test {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::InputController::ResetForTests();
        worldObject = tw->CreateObject("World");
        worldTime = worldObject->AddComponent<game::WorldTime>();
        phaseOfDay = worldObject->AddComponent<game::WorldTimePhaseOfDay>();
        weather = worldObject->AddComponent<game::WeatherManager>();
        season = worldObject->AddComponent<game::WorldSeason>();
        tw.Frames(1);  // starts run
        worldTime->SetClockSpeed(0);
    }
    void TearDown() override { game::InputController::ResetForTests(); }

    // Sets the clock and lets one frame tell the observers.
    void SetTime(int hour, int minute, int second = 0, int day = 0) {
        worldTime->SetTime(game::Clock(hour, minute, second, 0.0, day));
        tw.Frames(1);
    }

    // A camera tagged "MainCamera" at the origin: half view 5 high, 8 wide on 1280 x 800.
    engine::Object* MakeCamera();

    testing_support::TestWorld tw;
    engine::Object* worldObject = nullptr;
    game::WorldTime* worldTime = nullptr;
    game::WorldTimePhaseOfDay* phaseOfDay = nullptr;
    game::WeatherManager* weather = nullptr;
    game::WorldSeason* season = nullptr;
};

}  // namespace world_test
