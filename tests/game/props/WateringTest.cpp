// The watering can, the plants, the pump and the popups, played through touches where a child
// would touch them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/InputTestRig.h"
#include "game/props/IWateringSystemListener.h"
#include "game/props/PondScript.h"
#include "game/props/WaterParticleTrigger.h"
#include "game/props/WaterPumpScript.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"
#include "game/props/WaterablePlantScript.h"
#include "game/props/WateredPopupObject.h"
#include "game/props/WateredPopupObjectRigidBody.h"
#include "game/props/WateringCanScript.h"

using engine::Vec2;
using game::WaterableObjectState;
using game::WateringCanScript;

namespace {

// Drives the can, plant, pump and popup components through simulated frames and reads back their
// state, with touches turned into screen points by the rig. A press on the can starts a shower,
// whose drops are reported to the listener defined here, and the totals show whether water reached
// the bed. The pump tests reuse the plant setup and link a pond, a pump and a dry plant, so one
// press drains the pond and later waters the plant. Touch helpers run a frame after each press or
// release, so assertions see the state after the touch was handled. Timings are in game seconds at
// 60 frames per second.
class CountingListener : public engine::Component, public game::IWateringSystemListener {
public:
    int reports = 0, drops = 0;
    void OnWaterParticleEnteredTrigger(game::WaterParticleTrigger&, int count) override {
        ++reports;
        drops += count;
    }
};

// Folds a rotation into a signed angle so that a small lean either way compares easily: 350
// becomes -10, while 45 stays 45.
float Tilt(const engine::Object& o) {
    float r = std::fmod(o.rotation(), 360.0f);
    return r > 180 ? r - 360 : r;
}

// Counts the showers hanging directly under the can. One already marked for destruction is left
// out, because it can stay in the child list until teardown at the end of the frame.
int Showers(engine::Object& can) {
    int n = 0;
    for (engine::Object* c : can.children()) n += c->GetComponent<game::WaterParticleTrigger>() != nullptr && !c->isDestroying();
    return n;
}

// Builds a full can at the origin above a bed, wired by hand in the way a scene would do it.
class CanTest : public input_test::InputTest {
protected:
    CanTest() {
        MakeRig(false);
        can = tw->CreateObject("WateringCan");
        auto* body = can->AddComponent<engine::Rigidbody2D>();
        // Without gravity the can stays where the touches expect it, and with physics rotation
        // frozen a measured tilt comes from the script rather than from a collision.
        body->gravityScale = 0;
        body->freezeRotation = true;
        // The box reaches one unit from the centre on each side, so touches at (0, 0) and at (0.5,
        // 0.5) both land on the can.
        can->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        can->AddComponent<game::DraggableRigidBody>();
        engine::Object* water = tw->CreateObject("Water", can);
        water->AddComponent<engine::MeshFilter>();
        water->AddComponent<engine::MeshRenderer>();
        surface = water->AddComponent<game::WaterSurface>();
        surface->width = 2;
        surface->height = 1;
        surface->numberOfParticles = 10;
        water->AddComponent<game::WaterSurfaceRenderer>();
        emptySound = tw->CreateObject("Empty", can)->AddComponent<engine::AudioSource>();
        emptySound->clip = "Sounds/Water/CanEmpty";
        script = can->AddComponent<WateringCanScript>();
        script->waterSurface = surface;
        script->emptySound = emptySound;
        // The fill state maps linearly onto this range: 1 puts the water at 0.5, one half at 0 and
        // empty at -0.5. The tests below rely on these three heights.
        script->waterSurfaceMinY = -0.5f;
        script->waterSurfaceMaxY = 0.5f;
        script->showerTemplate = tw->resources().LoadTemplate("Props/WateringCanShower");
        bed = tw->CreateObject("Bed");
        // With its 8 by 1 box the bed covers x from -4 to 4 and y from -4.5 to -3.5, well below
        // the can. It is a trigger, so it detects drops without acting as a solid obstacle.
        bed->SetPosition({0, -4, 0});
        auto* bedBox = bed->AddComponent<engine::BoxCollider2D>();
        bedBox->size = {8, 1};
        bedBox->isTrigger = true;
        listener = tw->CreateObject("Game")->AddComponent<CountingListener>();
        script->SetWaterParticleListener(listener, bedBox);
        tw.Frames(1);
        // Refreshed last, once the can and its draggable component exist and have lived through a
        // frame.
        input->UpdateListeners();
    }
    // Presses finger 1 at a world position and runs one frame, then returns the finger's number.
    int Down(Vec2 at = {0, 0}) {
        in().TouchDown(1, Screen(at));
        tw.Frames(1);
        return 1;
    }
    // Lifts finger 1. The release point defaults to the origin and does not follow the can.
    void Up(Vec2 at = {0, 0}) {
        in().TouchUp(1, Screen(at));
        tw.Frames(1);
    }

    engine::Object* can = nullptr;
    engine::Object* bed = nullptr;
    game::WaterSurface* surface = nullptr;
    engine::AudioSource* emptySound = nullptr;
    WateringCanScript* script = nullptr;
    CountingListener* listener = nullptr;
};

TEST_F(CanTest, HeldFullItTiltsInHalfASecondPoursTenSecondsThenRunsEmpty) {
    EXPECT_EQ(Showers(*can), 0);
    EXPECT_FLOAT_EQ(surface->object().localPosition().y, 0.5f) << "full: the water is at the top";
    Down();
    EXPECT_TRUE(script->IsPouring());
    EXPECT_EQ(Showers(*can), 1);
    // Half of the tilt time. A linear tilt would stand at 22.5 degrees here, and the wide limits
    // leave room for easing.
    tw.Seconds(0.25f);
    EXPECT_GT(Tilt(*can), 10);
    EXPECT_LT(Tilt(*can), 35);
    // Now 0.55 seconds into the hold, just past the half second the tilt takes.
    tw.Seconds(0.3f);
    EXPECT_NEAR(Tilt(*can), 45, 0.01f);
    EXPECT_NEAR(surface->object().rotation(), 0, 0.01f) << "the water inside stays level";
    // About 4.97 seconds have passed since the press, counting its own frame, so roughly half of a
    // ten second supply is left.
    tw.Seconds(4.4f);
    EXPECT_NEAR(script->currentFillState, 0.5f, 0.02f);
    EXPECT_NEAR(surface->object().localPosition().y, 0, 0.03f) << "halfway down with half the water";
    EXPECT_GT(listener->drops, 0) << "drops reach the bed below";
    // Close to 9.97 seconds: the can must still be pouring just before its supply ends, and the
    // empty sound must not have come early.
    tw.Seconds(5.0f);
    EXPECT_TRUE(script->IsPouring());
    EXPECT_FALSE(emptySound->IsPlaying());
    // This step crosses the ten second mark, where pouring stops and the sound starts without any
    // new touch.
    tw.Seconds(0.2f);
    EXPECT_TRUE(script->IsEmpty());
    EXPECT_FALSE(script->IsPouring());
    EXPECT_TRUE(emptySound->IsPlaying());
    // Longer than the half second needed to swing back. The finger is still down, so the return is
    // caused by running dry and not by a release.
    tw.Seconds(0.6f);
    EXPECT_NEAR(Tilt(*can), 0, 0.01f) << "tilted back though still held";
    EXPECT_FLOAT_EQ(surface->object().localPosition().y, -0.5f);
    Up();
}

TEST_F(CanTest, PickingUpAnEmptyCanOnlyPlaysItsSound) {
    // Emptied directly after setup, so the press meets a can that has nothing to pour.
    script->currentFillState = 0;
    Down();
    EXPECT_FALSE(script->IsPouring());
    EXPECT_EQ(Showers(*can), 0);
    EXPECT_TRUE(emptySound->IsPlaying());
    // Twice the tilt time, so a can that had wrongly begun to tilt would show it by now.
    tw.Seconds(1);
    EXPECT_NEAR(Tilt(*can), 0, 0.01f);
    Up();
}

TEST_F(CanTest, ReleasedMidPourItTiltsBackAndTheShowerIsGoneThreeSecondsLater) {
    Down();
    tw.Seconds(2);
    Up();
    // Read after the release frame, when pouring has already ended. That is why the later
    // comparison can ask for exact equality.
    const float level = script->currentFillState;
    EXPECT_FALSE(script->IsPouring());
    // The shower is told to stop emitting instead of being removed, which leaves drops already in
    // the air to finish falling.
    EXPECT_TRUE(tw.HasLine("STOP particle system"));
    tw.Seconds(0.6f);
    EXPECT_NEAR(Tilt(*can), 0, 0.01f);
    EXPECT_EQ(script->currentFillState, level) << "the level keeps its value";
    EXPECT_EQ(Showers(*can), 1) << "the last drops still fall";
    // Together with the 0.6 seconds above this makes 3.2 seconds since the release, just beyond
    // the shower's remaining life.
    tw.Seconds(2.6f);
    EXPECT_EQ(Showers(*can), 0);
}

TEST_F(CanTest, ASecondFingerTakingTheCanOverKeepsOneShower) {
    Down();
    // This lands inside the can's box while finger 1 is still down, so the drag passes to finger 2
    // without a release in between. A second pick-up must not add a second shower.
    in().TouchDown(2, Screen(0.5f, 0.5f));
    tw.Frames(2);
    EXPECT_EQ(Showers(*can), 1);
    EXPECT_EQ(tw->Find("WateringCan")->GetComponent<game::DraggableRigidBody>()->draggingTouch, 2);
    // Finger 1 is still on the screen, yet pouring ends, because the drag now belongs to finger 2.
    in().TouchUp(2, Screen(0.5f, 0.5f));
    tw.Frames(1);
    EXPECT_FALSE(script->IsPouring());
    Up();
}

TEST_F(CanTest, WithoutAListenerTheShowerStillPoursAndSaysSo) {
    script->SetWaterParticleListener(nullptr, nullptr);
    // Drops lines logged earlier, so the single error expected below must come from the press.
    tw.ClearLines();
    Down();
    EXPECT_TRUE(script->IsPouring());
    // Asserted rather than expected, since the next line reads the first element.
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("has no listener"), std::string::npos);
    Up();
}

// --- plants -------------------------------------------------------------------------------

class PlantTest : public input_test::InputTest {
protected:
    game::WaterablePlantScript* MakePlant(float health) {
        engine::Object* o = tw->CreateObject("Plant");
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        o->AddComponent<engine::AudioSource>()->clip = "Sounds/Pop";
        auto* p = o->AddComponent<game::WaterablePlantScript>();
        // Health is set before the first frame, so the script's first update already sees the
        // value under test.
        p->healthLevel = health;
        tw.Frames(1);
        return p;
    }
};

// Plants gain 0.3 health per second of watering, so the missing 0.7 takes about 2.33 seconds, or
// 140 frames. Starting on 0.3 also shows that one watering call is enough to leave the dry state.
TEST_F(PlantTest, WateredFromThePointThreeIsHalfHealthAtOnceAndFullAfterAboutTwoAndAThirdSeconds) {
    game::WaterablePlantScript* plant = MakePlant(0.3f);
    EXPECT_EQ(plant->GetWaterableObjectState(), WaterableObjectState::DRY);
    EXPECT_EQ(plant->OnWateringUpdate(), WaterableObjectState::HALF_HEALTH);
    // Starts at 1 to count the watering call just made. The limit of 1000 ends the loop if the
    // plant never becomes well.
    int frames = 1;
    while (plant->GetWaterableObjectState() != WaterableObjectState::FULL_HEALTH && frames < 1000) {
        tw.Frames(1);
        plant->OnWateringUpdate();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.7f / 0.3f, 2 / 60.0f);
    // Exact on purpose: the last step must stop at 1 and not overshoot it.
    EXPECT_EQ(plant->GetWateringHealthLevel(), 1);
    EXPECT_TRUE(plant->GetComponent<engine::AudioSource>()->IsPlaying()) << "it sings when it is well";
}

TEST_F(PlantTest, StateFromHealthHasItsEdgesWhereTheyBelong) {
    using S = WaterableObjectState;
    // The dry range includes 0.3 itself, and full health needs exactly 1, so 0.99 still counts as
    // half.
    const std::pair<float, S> cases[] = {{0, S::DRY}, {0.3f, S::DRY}, {0.31f, S::HALF_HEALTH}, {0.99f, S::HALF_HEALTH}, {1, S::FULL_HEALTH}};
    for (auto [health, state] : cases) EXPECT_EQ(game::WaterablePlantScript::StateFromHealth(health), state) << health;
}

// --- the pump -------------------------------------------------------------------------------

class PumpTest : public PlantTest {
protected:
    PumpTest() {
        MakeRig(false);
        pondObject = tw->CreateObject("Pond");
        pond = pondObject->AddComponent<game::PondScript>();
        plant = MakePlant(0.3f);
        pumpObject = tw->CreateObject("Pump");
        // At x = 2 the pump's box covers 1.5 to 2.5 and stays clear of the plant's box at the
        // origin, so a press there is meant for the pump alone.
        pumpObject->SetPosition({2, 0, 0});
        pumpObject->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        pump = pumpObject->AddComponent<game::WaterPumpScript>();
        engine::Object* stream = tw->CreateObject("Stream", pumpObject);
        auto* ps = stream->AddComponent<engine::ParticleSystem>();
        // Equal bounds give each particle a life of exactly half a second. The pump uses it as the
        // time the water needs to reach the plant.
        ps->startLifetime = {0.5f, 0.5f};
        pump->waterParticles = ps;
        pump->waterableObject = &plant->object();
        pump->pondScript = pond;
        tw.Frames(1);
        input->UpdateListeners();
    }
    // Aims at the pump's rest position. The box reaches 0.5 up and down while the pump bobs by a
    // whole unit, so this should be called soon after setup.
    void Press() {
        in().TouchDown(1, Screen(2, 0));
        tw.Frames(1);
    }
    // Aims at where the pump is now, because it may have bobbed away from the place it was
    // pressed.
    void Release() {
        in().TouchUp(1, Screen(pumpObject->position().xy()));
        tw.Frames(1);
    }
    engine::Object* pondObject = nullptr;
    game::PondScript* pond = nullptr;
    game::WaterablePlantScript* plant = nullptr;
    engine::Object* pumpObject = nullptr;
    game::WaterPumpScript* pump = nullptr;
};

TEST_F(PumpTest, HeldWithAFullPondItWatersThePlantAfterTheStreamsLifetimeAndDrainsThePond) {
    using S = game::WaterPumpScript::State;
    EXPECT_EQ(pump->state, S::IDLE);
    Press();
    EXPECT_EQ(pump->state, S::OPEN_VALVE);
    EXPECT_TRUE(pump->waterParticles->emissionEnabled);
    EXPECT_FLOAT_EQ(pond->TotalFillSpeed(), -0.05f);
    // With the frame of the press this is about 0.47 seconds, just short of the stream's half
    // second.
    tw.Seconds(0.45f);
    EXPECT_EQ(plant->GetWateringHealthLevel(), 0.3f) << "the stream has not reached it yet";
    tw.Seconds(0.1f);
    EXPECT_EQ(pump->state, S::WATERING);
    tw.Seconds(1);
    // About one second of watering at 0.3 per second lifts the health from 0.3 to about 0.6. The
    // wait for the stream adds nothing.
    EXPECT_NEAR(plant->GetWateringHealthLevel(), 0.6f, 0.03f);
    // The pond drains from the moment the valve opens, not from the start of watering: 1 - 0.05 *
    // 1.55 is 0.9225.
    EXPECT_NEAR(pond->GetWaterLevel(), 1 - 0.05f * 1.55f, 0.01f);
    Release();
    EXPECT_EQ(pump->state, S::IDLE);
    EXPECT_FALSE(pump->waterParticles->emissionEnabled);
    const float health = plant->GetWateringHealthLevel(), level = pond->GetWaterLevel();
    tw.Seconds(1);
    EXPECT_EQ(plant->GetWateringHealthLevel(), health);
    EXPECT_EQ(pond->GetWaterLevel(), level);
}

TEST_F(PumpTest, AFingerLiftedOffTheBobbingPumpStillClosesTheValve) {
    Press();
    tw.Seconds(1);
    // Far from the pump at x = 2. The release has to be matched by finger and not by position, or
    // the valve would stay open.
    in().TouchUp(1, Screen(-3, 3));
    tw.Frames(1);
    EXPECT_EQ(pump->state, game::WaterPumpScript::State::IDLE);
    EXPECT_FLOAT_EQ(pond->TotalFillSpeed(), 0);
}

TEST_F(PumpTest, AQuickTapNeverWatersTheLateScheduledChangeIsIgnored) {
    Press();
    Release();
    // Runs past the half second after which the press would have switched to watering. By then the
    // pump is idle, and that late change must leave it so.
    tw.Seconds(1);
    EXPECT_EQ(pump->state, game::WaterPumpScript::State::IDLE);
    EXPECT_EQ(plant->GetWateringHealthLevel(), 0.3f);
}

TEST_F(PumpTest, HeldUntilThePondIsDryItTurnsEmptyAndIsUsableAgainAtATenth) {
    using S = game::WaterPumpScript::State;
    // At a drain of 0.05 per second this lasts one second, so holding for 1.2 seconds runs the
    // pond dry.
    pond->SetWaterLevel(0.05f);
    Press();
    tw.Seconds(1.2f);
    EXPECT_EQ(pump->state, S::EMPTY);
    EXPECT_FALSE(pump->waterParticles->emissionEnabled);
    Release();
    tw.Frames(1);
    EXPECT_EQ(pump->state, S::EMPTY) << "a dry pond makes it empty again at once";
    // Just under the threshold. The pump recovers at 0.1 inclusive, which keeps it from flickering
    // between states when a little water returns.
    pond->SetWaterLevel(0.09f);
    tw.Frames(1);
    EXPECT_EQ(pump->state, S::EMPTY);
    pond->SetWaterLevel(0.1f);
    tw.Frames(1);
    EXPECT_EQ(pump->state, S::IDLE);
}

TEST_F(PumpTest, ItBobsOneUnitUpAndDown) {
    // The extremes are measured from the stored start height. 400 frames are about 6.7 seconds,
    // enough for the pump to reach both ends.
    const float y0 = pump->startY;
    float low = y0, high = y0;
    for (int i = 0; i < 400; ++i) {
        tw.Frames(1);
        low = std::min(low, pumpObject->localPosition().y);
        high = std::max(high, pumpObject->localPosition().y);
    }
    EXPECT_NEAR(high - y0, 1, 0.01f);
    EXPECT_NEAR(y0 - low, 1, 0.01f);
}

// --- popups ---------------------------------------------------------------------------------

TEST(PopupTest, StartsAtZeroSpringsToItsSizeAndABodyJumpsUp) {
    testing_support::TestWorld tw;
    engine::Object* o = tw->CreateObject("Flower");
    // The two axes differ so that the end of the test can tell whether each one returns to its own
    // size.
    o->SetLocalScale({2, 3, 1});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* popup = o->AddComponent<game::WateredPopupObject>();
    o->AddComponent<game::WateredPopupObjectRigidBody>();
    tw.Frames(1);
    EXPECT_EQ(o->localScale().x, 0);
    EXPECT_EQ(o->localScale().y, 0);
    popup->Appear();
    // Velocity times mass gives back the impulse, so the limits hold for any body mass. It is read
    // before another frame runs, with gravity off, so nothing else has changed the velocity.
    const Vec2 v = body->velocity() * body->GetMass();
    EXPECT_GE(v.y, 30 - 0.01f);
    EXPECT_LE(v.y, 50 + 0.01f);
    EXPECT_LE(std::fabs(v.x), 10 + 0.01f);
    tw.Seconds(0.6f);
    EXPECT_NEAR(o->localScale().x, 2, 0.01f);
    EXPECT_NEAR(o->localScale().y, 3, 0.01f);
}

}  // namespace
