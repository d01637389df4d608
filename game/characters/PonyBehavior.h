// The pony that the child leads by dragging anywhere: forward walks it (runs when fast), back walks
// it backwards but never past its left limit. It eats what can be bitten in its eating area,
// reacts to taps and to a raining cloud, and steps in time with its animation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/IEatableObject.h"
#include "game/characters/Mood.h"
#include "game/input/IDraggableMovementBehaviorDelegate.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace game {

class EatRegionTriggerBehavior;

class PonyBehavior : public engine::Component,
                     public ITouchable,
                     public IDraggableMovementBehaviorDelegate {
public:
    enum class State : int32_t {
        IDLE = 0,
        WALKING = 1,
        WALKING_BACKWARDS = 2,
        RUNNING = 3,
        EATING = 4,
        REACTION_HAPPY_1 = 5,
        REACTION_HAPPY_2 = 6,
    };

    static constexpr float kRunningTimeScale = 1.5f;
    static constexpr float kRunningSpeed = 8;     // faster than this runs
    static constexpr float kMinimumSpeed = 0.3f;  // slower than this stands
    static constexpr float kTapCoolDownSeconds = 3;
    static constexpr const char* kRainAreaTag = "RainAreaTrigger";
    static constexpr float kAppleBubbleSeconds = 6;
    static constexpr float kZoneBubbleSeconds = 4;

    // Scene data.
    std::vector<std::string> stepAudioClips;
    std::string doubleStepClip;
    engine::Ref<engine::AudioSource> footStepSource;
    engine::Ref<engine::Object> minimumPositionIndicator;
    // The right end of the walk: past it a drag forward only turns the pony's legs on the spot.
    engine::Ref<engine::Object> maximumPositionIndicator;
    int footStepCount = 0;
    State _state = State::IDLE;
    float velocityX = 0;
    float walkingAnimationTimeScale = 1;
    bool tapCoolDown = false;
    engine::Ref<IEatableObject> eatedObject;
    engine::Ref<engine::Object> indicatorBubble;
    engine::Template floatingIndicatorTemplate;
    engine::Ref<EatRegionTriggerBehavior> eatRegionTrigger;

    State CurrentState() const { return _state; }
    void SetCurrentState(State state);

    void OnEnteredCarrotZone();
    void OnEnteredRaspberryZone();

    void OnDraggableMovement(DraggableMovementBehavior& behavior, engine::Vec2 delta) override;
    void OnDraggableMovementEnded(DraggableMovementBehavior& behavior) override;
    void OnTouchUp(bool countsAsTap) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

    // The animation's notices (public so a test can drive the pony's steps without a skeleton).
    void OnAnimationComplete(const engine::TrackEntry& entry);
    void OnAnimationEvent(const std::string& name);

private:
    void EnterState(State state);
    void PlayVoice();
    void PlayStep(const std::string& clip);
    void ShowInBubble(Mood::SpriteType sprite, float seconds);
    void FloatHeart();
    void OnEatAreaStay(engine::Collider& other);
    void OnEatAreaExit(engine::Collider& other);

    // The last edible seen in the eating area that cannot be bitten: logged once, not each step.
    engine::Ref<IEatableObject> unbitable_;

    engine::SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace game
