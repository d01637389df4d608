/*
 * Runs a mini-game as a fixed line of phases moved on by tagged objects entering tagged regions,
 * and at the end by timers. OnStart makes this component the delegate of the triggers under it and
 * enters the first phase; from then on entries are counted or matched by tag, and ChangeState does
 * what the new phase needs. Scene references are checked at each use and skipped when null, so a
 * missing sound or arrow does not hold up the phases.
 */
#include "game/activities/ForestHarvestGameScript.h"

#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/activities/TruckScript.h"
#include "game/app/IconType.h"
#include "game/input/DelegateTrigger.h"
#include "game/input/FingerGuide.h"
#include "game/input/InputController.h"
#include "game/util/TimeUtil.h"

namespace game {

namespace {
// Pit, start and building tags are compared with the region's object, tree, house part and hull
// tags with the object that enters. A scene object with a different tag is ignored without an
// error.
constexpr std::string_view kTreeTag = "ForestHarvestableTree";
constexpr std::string_view kHousePartTag = "ForestHarvestHousePart";
constexpr std::string_view kHullTag = "ForestHarvestTruckHull";
constexpr std::string_view kPitTag = "ForestHarvestPit";
constexpr std::string_view kStartTag = "ForestHarvestInitialPositionTrigger";
constexpr std::string_view kBuildingTag = "ForestHarvestHousePartsTrigger";
// The dust that hides the parts flying off settles after this long.
constexpr float kParticleSeconds = 1.5f;
}  // namespace

std::string_view ForestHarvestGameScript::StateName(GameState state) {
    switch (state) {
        case GameState::HARVEST_RUBBLE: return "HARVEST_RUBBLE";
        case GameState::RETURN_TO_START_1: return "RETURN_TO_START_1";
        case GameState::MOVE_HOUSE_PARTS: return "MOVE_HOUSE_PARTS";
        case GameState::SHOW_COMPLETED_HOUSE: return "SHOW_COMPLETED_HOUSE";
        case GameState::FINISHED: return "FINISHED";
    }
    // Reached only by a number outside the enum, since the switch names all five states.
    return "?";
}

// Static, so the timer callbacks below can use it while holding nothing but a Ref to the game. An
// unset source means silence.
void ForestHarvestGameScript::Play(engine::Ref<engine::AudioSource>& source) {
    if (auto* s = source.get()) s->Play();
}

void ForestHarvestGameScript::OnCreate() {
    if (auto* effect = houseParticleEffect.get()) {
        effect->playOnAwake = false;
        effect->Stop(true);
    }
    // Flattened to nothing in x and y, so that entering HARVEST_RUBBLE has something to grow; z
    // keeps its scene value.
    if (engine::Object* arrow = harvestablesToPitArrow.get()) {
        engine::Vec3 s = arrow->localScale();
        arrow->SetLocalScale({0, 0, s.z});
    }
}

void ForestHarvestGameScript::OnStart() {
    std::vector<DelegateTrigger*> triggers = object().GetComponentsInChildren<DelegateTrigger>();
    // Hooked before the first state is entered; without this the regions would report nothing here
    // and the game would stay in its first phase.
    for (DelegateTrigger* t : triggers) t->delegateTrigger = this;
    world().log().Debug(engine::Format("Delegate triggers to hook: ", triggers.size()));
    if (TruckScript* truck = truckScript.get()) {
        if (auto* hull = truck->hull.get()) initialTruckPosition = hull->position();
    } else {
        // Only logged: the phases go on without a truck script, and the finale leaves out the roll
        // of the wheels.
        world().log().Error("ForestHarvestGameScript on \"" + object().path() + "\": no truckScript");
    }
    ChangeState(GameState::HARVEST_RUBBLE);
}

// Makes no check that the step is a legal one: callers compare gameState first, which is what
// keeps a phase's sounds, spawns and timers from running twice. The state is stored before its
// effects start, so code called from here already sees the new one.
void ForestHarvestGameScript::ChangeState(GameState newState) {
    world().log().Debug(std::string("Change state to ") + std::string(StateName(newState)));
    gameState = newState;
    switch (newState) {
        case GameState::HARVEST_RUBBLE:
            break;
        case GameState::RETURN_TO_START_1:
            Play(phaseCompletedSound);
            break;
        case GameState::MOVE_HOUSE_PARTS:
            Play(phaseCompletedSound);
            // Has to come before UpdateListeners, which could not take in parts that do not exist
            // yet.
            houseParts = world().Instantiate(housePartsTemplate);
            // The new parts must be touchable like everything that was there from the start.
            if (engine::Camera* cam = engine::Camera::main(world()))
                if (auto* input = cam->GetComponent<InputController>()) input->UpdateListeners();
            break;
        case GameState::SHOW_COMPLETED_HOUSE:
            Play(phaseCompletedSound);
            OnCompletedHouseAnimation();
            break;
        case GameState::FINISHED:
            Play(finishedFanfareSound);
            ActivitySceneWorld::ReportCompletion(*this, IconType::FOREST_HARVEST_ACTIVITY_SCENE);
            break;
    }
    HandleGuideArrows(newState);
}

// The pit arrow is shown for the first phase only, growing to arrowNativeScale and shrinking back
// to zero in 0.3 s each. The finger guide begins with the way back and has its repeat switched off
// once the truck has arrived.
void ForestHarvestGameScript::HandleGuideArrows(GameState newState) {
    engine::Object* arrow = harvestablesToPitArrow.get();
    switch (newState) {
        case GameState::HARVEST_RUBBLE:
            if (arrow) engine::Tween::Scale(*arrow, arrowNativeScale, kArrowSeconds);
            break;
        case GameState::RETURN_TO_START_1:
            if (auto* guide = returnToInitPositionArrow.get()) guide->Begin();
            if (arrow) engine::Tween::Scale(*arrow, engine::Vec2{0, 0}, kArrowSeconds);
            break;
        case GameState::MOVE_HOUSE_PARTS:
            if (auto* guide = returnToInitPositionArrow.get()) guide->repeat = false;
            break;
        default:
            break;
    }
}

void ForestHarvestGameScript::OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) {
    const engine::Object& region = trigger.object();
    const engine::Object& entering = other.object();
    if (region.CompareTag(kPitTag)) {
        OnPit(other);
    } else if (region.CompareTag(kStartTag)) {
        world().log().Debug("Initial position trigger: " + entering.tag());
        // The hull crosses this region in other phases too; only an entry made during the way back
        // counts.
        if (entering.CompareTag(kHullTag) && gameState == GameState::RETURN_TO_START_1)
            ChangeState(GameState::MOVE_HOUSE_PARTS);
    } else if (region.CompareTag(kBuildingTag) && entering.CompareTag(kHousePartTag)) {
        collectedHouseParts += 1;
        world().log().Debug(engine::Format("House parts collected: ", collectedHouseParts));
        // With collectableHouseParts at 3, the third entry starts the finale. Later entries still
        // raise the counter, but the state has moved on, so the finale's timers are set once.
        if (gameState == GameState::MOVE_HOUSE_PARTS && collectedHouseParts >= collectableHouseParts)
            ChangeState(GameState::SHOW_COMPLETED_HOUSE);
    }
}

void ForestHarvestGameScript::OnPit(engine::Collider& other) {
    const engine::Object& entering = other.object();
    if (entering.CompareTag(kTreeTag)) {
        harvestedTrees += 1;
        world().log().Debug(engine::Format("Trees harvested: ", harvestedTrees));
        // The same guard as for the house parts: a tree that drops in after the goal is met is
        // counted and changes nothing else.
        if (gameState == GameState::HARVEST_RUBBLE && harvestedTrees >= harvestableRubbleCount)
            ChangeState(GameState::RETURN_TO_START_1);
    } else if (entering.CompareTag(kHullTag)) {
        world().log().Debug("TRUCK FELL INTO THE PIT");
        engine::Ref<engine::Rigidbody2D> hull(other.attachedRigidbody());
        // Replaces the whole velocity: first 200 straight up, then after 0.3 s 150 to the left
        // with the vertical part set to zero. It works in every phase, as the truck may fall in at
        // any time. The callback holds a Ref and looks the body up again, because it may be gone
        // by then.
        if (auto* body = hull.get()) body->SetVelocity({0, kThrowUpSpeed});
        TimeUtil::AfterSeconds(*this, kThrowLeftAfter, [hull] {
            if (auto* body = hull.get()) body->SetVelocity({-kThrowLeftSpeed, 0});
        });
        Play(fellToPitSound);
    }
}

// Sets the whole finale going at once: each delay counts from this call, not from the step before.
// Wheels and dust run until 1.5 s, the loose parts go at 2 s, the house stands at 5 s, the cheer
// follows at 5.75 s and FINISHED comes at 11 s. Changing one constant therefore does not shift the
// others.
void ForestHarvestGameScript::OnCompletedHouseAnimation() {
    if (TruckScript* truck = truckScript.get()) truck->SetWheelsAngularVelocity(kRollBackDegreesPerSecond, kRollBackSeconds);
    if (auto* effect = houseParticleEffect.get()) {
        effect->Play();
        TimeUtil::AfterSeconds(*this, kParticleSeconds, [e = houseParticleEffect] {
            if (auto* fx = e.get()) fx->Stop();
        });
    }
    if (engine::Object* parts = houseParts.get())
        for (engine::Rigidbody2D* body : parts->GetComponentsInChildren<engine::Rigidbody2D>())
            body->SetVelocity({20, 20});
    engine::Ref<ForestHarvestGameScript> self(this);
    TimeUtil::AfterSeconds(*this, kPartsDestroyedAt, [self] {
        if (auto* game = self.get()) game->world().Destroy(game->houseParts.get());
    });
    // Lives on the heap because the count must outlast this function and be shared by every copy
    // of the callback.
    auto played = std::make_shared<int>(0);
    TimeUtil::Repeat(
        *this, kConstructionSoundSpacing,
        [self, played] {
            auto* game = self.get();
            if (!game || *played >= kConstructionSoundCount) return false;
            game->PlayConstructionSound();
            // True asks for another turn, false ends the repetition. At a count of 7 the eighth
            // sound plays and 8 < 8 stops it; seven gaps of 0.6 s put the last sound 4.2 s after
            // the first.
            return ++*played < kConstructionSoundCount;
        },
        false);
    TimeUtil::AfterSeconds(*this, kHouseShownAt, [self] {
        auto* game = self.get();
        if (!game) return;
        game->completedHouse_ = game->world().Instantiate(game->completedHouseTemplate);
        Play(game->houseAppearSound);
        if (auto* cheer = game->houseAppearCheerSound.get()) cheer->PlayDelayed(kCheerDelay);
    });
    TimeUtil::AfterSeconds(*this, kFinishedAt, [self] {
        if (auto* game = self.get()) game->ChangeState(GameState::FINISHED);
    });
}

void ForestHarvestGameScript::PlayConstructionSound() {
    world().log().Debug("PLAY CONSTRUCTION SOUND");
    // Must come before the index is worked out: an empty list would make last -1. With three clips
    // the range asked for is 0 to 2.
    if (houseConstructionSounds.empty()) return;
    const int last = static_cast<int>(houseConstructionSounds.size()) - 1;
    Play(houseConstructionSounds[static_cast<size_t>(world().random().RangeInt(0, last))]);
}

}  // namespace game
