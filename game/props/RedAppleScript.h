// A red apple: it hangs on its branch by a joint, falls when touched, jumps up and away when
// tapped, and is eaten in three bites (it shows its bite marks, then shrinks away).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/characters/IEatableObject.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class Collider;
class Joint2D;
}  // namespace engine

namespace game {

class RedAppleScript : public engine::Component, public ITouchable, public IEatableObject {
public:
    enum class State { JOINTED = 0, LOOSE = 1, EATED = 2, GONE = 3 };
    static constexpr float START_FORCE = 6000;
    static constexpr float TAP_FORCE = 20000;
    static constexpr float CRUNCH_COOLDOWN_SECONDS = 0.3f;
    static constexpr float SHRINK_SECONDS = 0.3f;
    static constexpr float DESTROY_DELAY = 2;

    engine::Vec2 onTapForceDirection{1, 0};
    State state = State::JOINTED;
    engine::Ref<engine::AudioSource> crunchSoundShort, touchingSound, eatingFinishedSound;
    engine::Ref<engine::Collider> mainCollider;
    std::string fullSprite, spriteCrunch01, spriteCrunch02;
    engine::Ref<engine::Collider> ignoreColliderWhenJointed;
    bool unjointOnTouch = true;
    int crunchesLeft = 3;
    bool crunchCoolDown = false;
    EatingFinished eatingFinishedAction;

    State GetState() const { return state; }
    // Sets the state and runs OnStateChanged.
    void SetState(State s);
    void OnStateChanged();

    // Only a loose apple can be eaten.
    bool IsEdible() const override { return state == State::LOOSE; }
    engine::Collider* GetEatableCollider() const override;
    engine::Object& GetEatableTransform() const override { return object(); }
    bool SupportsBiting() const override { return true; }
    void CrunchOnce() override { CrunchOnce(true); }
    void CrunchOnce(bool playSoundEffect);
    void SetEatingFinishedAction(EatingFinished action) override { eatingFinishedAction = std::move(action); }

    void OnStart() override;
    void OnTouchDown() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    engine::Joint2D* HoldingJoint() const;
    void Push(engine::Vec2 force);
    void ShowSprite(const std::string& sprite);
};

}  // namespace game
