/*
 * Runs the pony as a state machine whose state picks the animation on track 0 of the skeleton.
 * Drag notices turn the finger's movement into velocityX; Update moves the pony by it and chooses
 * between walking and running. The eating area, taps and rain start the other states, and a
 * finished meal, a completed reaction or the end of a drag leads back to IDLE. Bites and step
 * sounds hang on the animation's events, so they keep time with what is drawn.
 */
#include "game/characters/PonyBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/EatRegionTriggerBehavior.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/input/DraggableMovementBehavior.h"
#include "game/util/TimeUtil.h"
#include "game/world/WeatherCloudBehavior.h"

namespace game {

namespace {

struct StateAnimation {
    const char* name;
    bool loop;
    float timeScale;  // 0: the movement sets it
};

// A time scale of 0 tells EnterState to leave the skeleton's speed alone, because Update sets it
// from the drag. The return after the switch covers a value outside the enum.
StateAnimation AnimationOf(PonyBehavior::State s) {
    switch (s) {
        case PonyBehavior::State::IDLE: return {"idle", true, 1};
        case PonyBehavior::State::WALKING: return {"walking", true, 0};
        case PonyBehavior::State::WALKING_BACKWARDS: return {"walking_backwards", true, 0};
        case PonyBehavior::State::RUNNING: return {"running", true, PonyBehavior::kRunningTimeScale};
        case PonyBehavior::State::EATING: return {"eating", true, 2};
        case PonyBehavior::State::REACTION_HAPPY_1: return {"reaction_happy", false, 0.75f};
        case PonyBehavior::State::REACTION_HAPPY_2: return {"reaction_happy_2", false, 0.75f};
    }
    return {"idle", true, 1};
}

}  // namespace

void PonyBehavior::OnCreate() {
    skeleton_ = GetComponent<engine::SkeletonAnimation>();
    // The pony is moved by its transform; a body of its own (kinematic, so physics never moves it)
    // keeps its colliders reporting to the static zones of the scene, which two static shapes
    // never do.
    if (!GetComponent<engine::Rigidbody2D>()) {
        auto* body = object().AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::Rigidbody2D::BodyType::KINEMATIC);
    }
}

void PonyBehavior::OnStart() {
    if (skeleton_) {
        skeleton_->onComplete.AddListener([this](const engine::TrackEntry& e) { OnAnimationComplete(e); });
        skeleton_->onEvent.AddListener(
            [this](const engine::TrackEntry&, const std::string& name) { OnAnimationEvent(name); });
    }
    ShowInBubble(Mood::SpriteType::APPLE, kAppleBubbleSeconds);
    if (auto* drag = GetComponent<DraggableMovementBehavior>()) drag->behaviorDelegate = this;
    if (EatRegionTriggerBehavior* area = eatRegionTrigger.get()) {
        area->onTriggerEnter = nullptr;
        // Stay is used and not enter: food reached while walking must still be taken once the pony
        // stands idle in the area.
        area->onTriggerStay = [this](engine::Collider& c) { OnEatAreaStay(c); };
        area->onTriggerExit = [this](engine::Collider& c) { OnEatAreaExit(c); };
    }
    // SetCurrentState would do nothing for the state already held, and the first animation would
    // not start.
    EnterState(_state);
}

void PonyBehavior::OnDestroy() {
    // The area may outlive the pony by a frame; its actions must not call into a dead pony.
    if (EatRegionTriggerBehavior* area = eatRegionTrigger.get()) area->onTriggerStay = area->onTriggerExit = nullptr;
}

void PonyBehavior::ShowInBubble(Mood::SpriteType sprite, float seconds) {
    engine::Object* bubble = indicatorBubble.get();
    if (auto* indicator = bubble ? bubble->GetComponent<MoodIndicatorScript>() : nullptr)
        indicator->SetSprite(sprite, seconds);
}

void PonyBehavior::FloatHeart() {
    engine::Object* bubble = indicatorBubble.get();
    if (!bubble || !floatingIndicatorTemplate.valid()) return;
    const engine::Vec2 at = bubble->position().xy();
    engine::Object* o = world().Instantiate(floatingIndicatorTemplate, engine::Vec3{at.x, at.y, 0});
    if (auto* heart = o ? o->GetComponent<FloatingMoodIndicator>() : nullptr)
        heart->AppearWithSpriteType(Mood::SpriteType::LOVE, at);
}

void PonyBehavior::OnEatAreaStay(engine::Collider& other) {
    if (_state != State::IDLE) return;
    auto* eatable = other.object().GetComponent<IEatableObject>();
    if (!eatable || !eatable->IsEdible()) return;
    if (!eatable->SupportsBiting()) {
        // Ground props are edible but cannot be bitten: the pony leaves them be.
        if (unbitable_.get() != eatable) {
            unbitable_ = engine::Ref<IEatableObject>(eatable);
            world().log().Info("Pony: Edible object cannot be bitten: " + other.object().path());
        }
        return;
    }
    world().log().Debug("Pony: Edible object in trigger");
    // The action holds a Ref and not this, since the food can outlive the pony. It is set before
    // the state changes, so it is in place before the first crunch.
    eatable->SetEatingFinishedAction([pony = engine::Ref<PonyBehavior>(this)](IEatableObject&) {
        PonyBehavior* self = pony.get();
        if (!self) return;
        self->FloatHeart();
        self->eatedObject = {};
        self->EnterState(State::IDLE);
    });
    EnterState(State::EATING);
    eatedObject = engine::Ref<IEatableObject>(eatable);
}

void PonyBehavior::OnEatAreaExit(engine::Collider& other) {
    if (_state != State::EATING || !other.object().GetComponent<IEatableObject>()) return;
    world().log().Debug("Pony: Edible object outside trigger");
    EnterState(State::IDLE);
    eatedObject = {};
}

void PonyBehavior::SetCurrentState(State state) {
    // Update asks for the same state frame after frame during a walk; entering it each time would
    // restart the animation.
    if (state != _state) EnterState(state);
}

void PonyBehavior::EnterState(State state) {
    _state = state;
    if (!skeleton_) return;
    const StateAnimation a = AnimationOf(state);
    skeleton_->SetAnimation(0, a.name, a.loop);
    if (a.timeScale > 0) skeleton_->timeScale = a.timeScale;
}

void PonyBehavior::OnEnteredCarrotZone() { ShowInBubble(Mood::SpriteType::CARROT, kZoneBubbleSeconds); }

void PonyBehavior::OnEnteredRaspberryZone() { ShowInBubble(Mood::SpriteType::RASPBERRY, kZoneBubbleSeconds); }

void PonyBehavior::OnDraggableMovement(DraggableMovementBehavior&, engine::Vec2 delta) {
    // The speed grows with the finger's horizontal step and tops out at 10 from a step of 0.5 on.
    // Forward is then doubled: a step of 0.1 gives 2, so velocityX is 4, a walk at time scale 2;
    // 0.25 gives 5, so velocityX is 10, above kRunningSpeed. Back is not doubled: -0.1 gives -2
    // and a time scale of 1.
    const float a = std::clamp(20.0f * std::min(std::fabs(delta.x), 1.0f), 0.0f, 10.0f);
    const float v = delta.x < 0 ? -a : a;
    velocityX = v > 0 ? 2 * v : v;
    if (auto* limit = minimumPositionIndicator.get();
        limit && object().position().x < limit->position().x && velocityX < 0)
        velocityX = 0;
    if (auto* limit = maximumPositionIndicator.get();
        limit && object().position().x >= limit->position().x && velocityX > 0)
        velocityX = 0;
    walkingAnimationTimeScale = std::fabs(velocityX * 0.5f);
}

void PonyBehavior::OnDraggableMovementEnded(DraggableMovementBehavior&) {
    // Eating and reactions go on when the finger lifts; just the moving states end here.
    if (_state == State::WALKING || _state == State::WALKING_BACKWARDS || _state == State::RUNNING)
        EnterState(State::IDLE);
    velocityX = 0;
    walkingAnimationTimeScale = 1;
}

void PonyBehavior::Update() {
    // A speed this low leaves position and state untouched, so a pony at rest can stay in EATING
    // or in a reaction.
    if (std::fabs(velocityX) <= kMinimumSpeed) return;
    engine::Vec3 p = object().position();
    p.x += velocityX * world().time().smoothDeltaTime();
    // The limit is read when the drag changes; a finger held still keeps the speed, so the step
    // itself must not carry the pony past the limit either.
    if (const engine::Object* limit = minimumPositionIndicator.get(); limit && velocityX < 0) {
        const float minX = limit->position().x;
        if (p.x < minX) {
            // With the limit at -5, a step from -4.9 to -5.2 ends at -5. A pony already beyond it,
            // say at -6, stays at -6 and is not pulled to the limit.
            p.x = std::min(minX, object().position().x);
            velocityX = 0;
            object().SetPosition(p);
            return;
        }
    }
    if (const engine::Object* limit = maximumPositionIndicator.get(); limit && velocityX > 0) {
        const float maxX = limit->position().x;
        if (p.x > maxX) {
            p.x = std::max(maxX, object().position().x);
            velocityX = 0;
            object().SetPosition(p);
            return;
        }
    }
    object().SetPosition(p);
    if (velocityX > kRunningSpeed) {
        SetCurrentState(State::RUNNING);
        if (skeleton_) skeleton_->timeScale = kRunningTimeScale;
    } else {
        SetCurrentState(velocityX >= 0 ? State::WALKING : State::WALKING_BACKWARDS);
        // Set on each step, since the drag's speed can change while the state stays the same.
        if (skeleton_) skeleton_->timeScale = walkingAnimationTimeScale;
    }
}

void PonyBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || tapCoolDown) return;
    // Taps during the cool-down are dropped, not kept for later.
    tapCoolDown = true;
    TimeUtil::AfterSeconds(*this, kTapCoolDownSeconds, [this] { tapCoolDown = false; });
    PlayVoice();
    EnterState(State::REACTION_HAPPY_1);
    FloatHeart();
}

void PonyBehavior::OnTriggerStay(engine::Collider& other) {
    // Stay is reported repeatedly, so the test for IDLE lets one reaction play out before the
    // next. While the cloud rains on the pony, the reactions therefore repeat.
    if (other.object().tag() != kRainAreaTag || _state != State::IDLE) return;
    auto* cloud = other.object().GetComponentInParent<WeatherCloudBehavior>();
    if (!cloud || !cloud->IsRaining()) return;
    EnterState(State::REACTION_HAPPY_2);
    PlayVoice();
    FloatHeart();
}

void PonyBehavior::OnAnimationComplete(const engine::TrackEntry& entry) {
    world().log().Debug("Pony animation completed: " + entry.animationName());
    // The looping states must ignore this notice, or a finished loop would break off the walk or
    // the meal.
    if (_state == State::REACTION_HAPPY_1 || _state == State::REACTION_HAPPY_2) EnterState(State::IDLE);
}

void PonyBehavior::OnAnimationEvent(const std::string& name) {
    world().log().Debug("Pony animation event: " + name);
    if (name == "eating_crunch") {
        // eatedObject can still be set after a tap has taken the pony out of EATING, so the state
        // is tested as well.
        if (IEatableObject* eaten = eatedObject.get(); eaten && _state == State::EATING) eaten->CrunchOnce();
    } else if (name == "footstep_slow") {
        // Counted before the clip is picked: from a count of 0 with three clips, the indices run
        // 1, 2, 0, then 1 again.
        footStepCount += 1;
        if (!stepAudioClips.empty())
            PlayStep(stepAudioClips[static_cast<size_t>(footStepCount) % stepAudioClips.size()]);
    } else if (name == "feet_hit_ground" && _state == State::RUNNING) {
        PlayStep(doubleStepClip);
    }
}

void PonyBehavior::PlayVoice() {
    if (auto* voice = GetComponent<engine::AudioSource>()) voice->Play();
}

void PonyBehavior::PlayStep(const std::string& clip) {
    engine::AudioSource* source = footStepSource.get();
    if (!source || clip.empty()) return;
    source->clip = clip;
    source->Play();
}

}  // namespace game
