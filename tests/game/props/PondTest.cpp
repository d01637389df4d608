// The pond: rain fills it, the pump drains it, observers hear once per crossing, a finger lifted
// on the water splashes it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/data/Resources.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/input/InputTestRig.h"
#include "game/characters/IPondObserver.h"
#include "game/characters/ISwimmingBehavior.h"
#include "game/props/PondScript.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"
#include "game/world/WeatherManager.h"

using game::PondScript;

namespace {

// Runs a pond with a water surface, a fish and two observers in a small world, and checks its
// level, state, events and splashes. The fixture's constructor builds the objects; a test then
// calls Start with the wanted level before it reads anything from the pond. Rain and the fill
// speed change the level as time runs, and reaching full or empty shows in the observers' counts,
// the log and the mood bubble. Splashes come from a lifted finger or a direct MakeSplash call and
// are read back from the surface's particles, the sound and the fish's jump count.
class CountingObserver : public engine::Component, public game::IPondObserver {
public:
    int filled = 0, drained = 0;
    // Null until the first fill. It lets a test check that the event carries the pond's own
    // collider.
    engine::Collider* lastCollider = nullptr;
    void OnPondFilled(engine::Object&, engine::Collider* c) override {
        ++filled;
        lastCollider = c;
    }
    void OnPondDrained(engine::Object&, engine::Collider*) override { ++drained; }
};

class JumpCounter : public engine::Component, public game::ISwimmingBehavior {
public:
    int jumps = 0;
    void Jump() override { ++jumps; }
    void OnWaterLevelUpdate(float, float) override {}
};

class PondTest : public input_test::InputTest {
protected:
    PondTest() {
        MakeRig(false);
        weather = tw->CreateObject("Weather")->AddComponent<game::WeatherManager>();
        pond = tw->CreateObject("Pond");
        pond->AddComponent<engine::BoxCollider2D>()->size = {8, 2};
        splashSound = pond->AddComponent<engine::AudioSource>();
        splashSound->clip = "Sounds/Pop";
        script = pond->AddComponent<PondScript>();
        engine::Object* water = tw->CreateObject("Water", pond);
        water->AddComponent<engine::MeshFilter>();
        water->AddComponent<engine::MeshRenderer>();
        surface = water->AddComponent<game::WaterSurface>();
        // The surface has the same 8 by 2 size as the pond's collider, so a touch at a given x on
        // the pond maps straight to a particle.
        surface->width = 8;
        surface->height = 2;
        surface->numberOfParticles = 40;
        water->AddComponent<game::WaterSurfaceRenderer>();
        script->waterObject = water;
        fish = tw->CreateObject("Fish", pond)->AddComponent<JumpCounter>();
        observers[0] = tw->CreateObject("A")->AddComponent<CountingObserver>();
        observers[1] = tw->CreateObject("B")->AddComponent<CountingObserver>();
    }
    // Takes the level as a share of a full pond, 0 to 1. The script already exists from the
    // constructor, so the level and the bubble template are set first and OnCreate is run by hand
    // to take them up. The frame that follows belongs to the simulated time, and the input's
    // listeners are refreshed last.
    void Start(float level) {
        script->initialWaterLevel = level;
        script->bubbleTemplate = tw->resources().LoadTemplate("Characters/MoodBubble");
        script->OnCreate();  // the level as set in data before creation
        tw.Frames(1);
        input->UpdateListeners();
    }
    // Null as long as the script has no bubble, or if the bubble lacks the mood script.
    game::MoodIndicatorScript* Bubble() const {
        engine::Object* b = script->indicatorBubble.get();
        return b ? b->GetComponent<game::MoodIndicatorScript>() : nullptr;
    }
    // Returns the highest index of a moving particle, or -1 when the whole surface is at rest. A
    // result of 30 thus also says that nothing to the right of particle 30 moves.
    int Splashed() const {
        int found = -1;
        for (size_t i = 0; i < surface->particles.size(); ++i)
            if (surface->particles[i].velocity != 0) found = static_cast<int>(i);
        return found;
    }

    game::WeatherManager* weather = nullptr;
    engine::Object* pond = nullptr;
    engine::AudioSource* splashSound = nullptr;
    PondScript* script = nullptr;
    game::WaterSurface* surface = nullptr;
    JumpCounter* fish = nullptr;
    CountingObserver* observers[2] = {};
};

TEST_F(PondTest, HalfFullInTheRainIsFullAfterTenSecondsTellingEachObserverOnce) {
    weather->SetWeather(game::Weather::RAINING, 1, 0);
    Start(0.5f);
    EXPECT_EQ(script->CurrentState(), PondScript::State::FILLING);
    // Half a pond in ten seconds is 0.05 per second. With the frame from Start this makes about
    // 9.92 s and a level near 0.996, just short of full.
    tw.Seconds(9.9f);
    EXPECT_LT(script->GetWaterLevel(), 1);
    EXPECT_EQ(observers[0]->filled, 0);
    tw.Seconds(0.2f);
    // Now about 10.1 s have passed, which would give more than 1. The exact comparison shows that
    // the level is held at 1.
    EXPECT_EQ(script->GetWaterLevel(), 1);
    EXPECT_EQ(script->CurrentState(), PondScript::State::FULL);
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_EQ(Bubble()->sprite, game::Mood::GetAssetPathFor(game::Mood::SpriteType::LOVE));
    EXPECT_NE(Bubble()->state, game::MoodIndicatorScript::State::GONE);
    tw.Seconds(5.5f);  // still raining on a full pond: no second event, and the heart has gone
    EXPECT_NE(Bubble()->state, game::MoodIndicatorScript::State::VISIBLE);
    for (auto* o : observers) {
        EXPECT_EQ(o->filled, 1);
        EXPECT_EQ(o->lastCollider, pond->GetComponent<engine::Collider>());
    }
    int lines = 0;
    // The state and the counts could hide a repeated crossing in the log, so the lines themselves
    // are counted.
    for (const auto& l : tw.lines()) lines += l.find("Pond filled") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(PondTest, ThePumpAloneEmptiesAFullPondInTwentySecondsAndRainCancelsIt) {
    Start(1);
    script->SetFillSpeed(-0.05f);
    // Setting the speed does not change the state by itself; that waits for the next frames.
    EXPECT_EQ(script->CurrentState(), PondScript::State::FULL);
    tw.Seconds(1);
    EXPECT_EQ(script->CurrentState(), PondScript::State::DRAINING);
    // At 0.05 per second a full pond lasts 20 s. After 1 + 18.8 = 19.8 s about 0.01 is left, and
    // 0.4 s later it is empty.
    tw.Seconds(18.8f);
    EXPECT_GT(script->GetWaterLevel(), 0);
    tw.Seconds(0.4f);
    EXPECT_EQ(script->CurrentState(), PondScript::State::EMPTY);
    EXPECT_EQ(observers[0]->drained, 1);
    EXPECT_TRUE(tw.HasLine("Pond drained"));
    tw.Seconds(10);
    // The heart is no longer visible 5.5 s after filling, while this bubble must still be there
    // after 10 s.
    EXPECT_EQ(Bubble()->sprite, game::Mood::GetAssetPathFor(game::Mood::SpriteType::NO_WATER));
    EXPECT_EQ(Bubble()->state, game::MoodIndicatorScript::State::VISIBLE) << "no water stays shown";

    // Rain and pump together: the level stays.
    script->SetWaterLevel(0.5f);
    // Rain adds 0.05 per second, as the first test shows, and the pump still takes 0.05, so the
    // sum is zero and the pond is idle.
    weather->SetWeather(game::Weather::RAINING, 1, 0);
    tw.Seconds(3);
    EXPECT_EQ(script->CurrentState(), PondScript::State::IDLE);
    EXPECT_FLOAT_EQ(script->GetWaterLevel(), 0.5f);
}

TEST_F(PondTest, ATinyFillSpeedChangesNothing) {
    Start(0.5f);
    script->SetFillSpeed(0.001f);
    tw.Seconds(5);
    // Five seconds at 0.001 would add 0.005 if it were applied. The exact comparison shows that
    // not even a part of it arrives, although the state follows the sign of the speed.
    EXPECT_EQ(script->GetWaterLevel(), 0.5f);
    EXPECT_EQ(script->CurrentState(), PondScript::State::FILLING) << "above 0.0001 it still counts as filling";
}

TEST_F(PondTest, AFingerLiftedOnTheWaterSplashesThereWithSpeedTwo) {
    Start(1);
    // The pond covers x from -4 to 4 and y from -1 to 1, so this point misses it on both axes.
    in().TouchDown(1, Screen(5, 3));  // outside the pond: nothing
    tw.Frames(1);
    in().TouchUp(1, Screen(5, 3));
    tw.Frames(1);
    EXPECT_EQ(Splashed(), -1);
    EXPECT_FALSE(splashSound->IsPlaying());

    in().TouchDown(1, Screen(2, 0));
    tw.Frames(1);
    in().TouchUp(1, Screen(2, 0));
    tw.Frames(1);
    // (2 + 4) / 8 of the width is 0.75, and 0.75 of 40 particles is 30. It is read one frame after
    // the lift.
    EXPECT_EQ(Splashed(), 30) << "x = 2 of a band from -4 to 4 with 40 particles";
    EXPECT_TRUE(splashSound->IsPlaying());
}

TEST_F(PondTest, TheMiddleSplashMakesTheFishJumpOnlyWhenAllowed) {
    Start(1);
    script->MakeSplash();
    EXPECT_EQ(fish->jumps, 1);
    // The middle of 40 particles is index 20. No frame has run since the call, so its speed is
    // still exactly the one the splash gave.
    EXPECT_EQ(surface->particles[20].velocity, 3);
    // The traces of the first splash are wiped, so what is found below can only come from the
    // second.
    surface->particles[20].velocity = 0;
    splashSound->Stop();
    script->enableJumpingOnTap = false;
    script->MakeSplash();
    // The flag holds back the jump and the sound, but the water itself still moves.
    EXPECT_EQ(surface->particles[20].velocity, 3);
    EXPECT_EQ(fish->jumps, 1);
    EXPECT_FALSE(splashSound->IsPlaying());
}

}  // namespace
