/*
 * Trigger contact with a loose star leads to an offer, stored on the star as a callback that leads
 * back to OfferSnapIn. OnTriggerEnter only gives the sound cue, OnTriggerStay makes the offer and
 * OnTriggerExit withdraws it. Whether the slot is full is read from its joint, not from a flag, so
 * a connected body is what turns later stars away. Taps take a separate path that leaves the joint
 * alone.
 */
#include "game/activities/StarSlotScript.h"

#include <limits>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/activities/IStarSlotListener.h"
#include "game/activities/StarPropScript.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/util/TimeUtil.h"

namespace game {

// A slot without a Joint2D counts as empty however many stars it has taken.
bool StarSlotScript::IsAttached() const {
    auto* joint = GetComponent<engine::Joint2D>();
    return joint && joint->connectedBody;
}

// The scale is recorded once here, so the tap punch and its 1.5 factor work from the resting size
// even if a tween is still running.
void StarSlotScript::OnStart() {
    const engine::Vec3 s = object().localScale();
    originalScale = {s.x, s.y};
    if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
}

// Sound cue only; the offer itself comes from OnTriggerStay, which doesn't ask whether the star is
// being dragged.
void StarSlotScript::OnTriggerEnter(engine::Collider& other) {
    if (IsAttached() || other.isTrigger) return;
    auto* star = other.object().GetComponent<StarPropScript>();
    if (!star || !star->IsDragged()) return;
    if (auto* sound = readyToAttachSound.get()) sound->Play();
}

void StarSlotScript::OnTriggerStay(engine::Collider& other) {
    if (IsAttached()) return;
    auto* star = other.object().GetComponent<StarPropScript>();
    if (!star || star->IsAttached) return;
    // Offered once while the star stays; whichever slot offered last wins.
    if (star->attachedListener && star->attachTarget == &object()) return;
    // The star keeps this callback and may call it later, when either object could be gone, so
    // both are held as Refs and tested at the call. A dead one makes the offer fail with false.
    engine::Ref<StarSlotScript> self(this);
    engine::Ref<StarPropScript> starRef(star);
    star->SetReadyToAttach(object(), [self, starRef] {
        auto* slot = self.get();
        auto* s = starRef.get();
        return slot && s && slot->OfferSnapIn(*s);
    });
    if (auto* l = listener.get()) l->OnReadyToBeAttached(*this);
}

void StarSlotScript::OnTriggerExit(engine::Collider& other) {
    auto* star = other.object().GetComponent<StarPropScript>();
    if (!star) return;
    star->CancelReadyToAttach();
    if (auto* l = listener.get()) l->OnDetached(*this);
}

// Checks IsAttached again because another star may have filled the slot since the offer was made.
// The joint and attachedStarProp are set before OnAttached, so the listener already sees a full
// slot.
bool StarSlotScript::OfferSnapIn(StarPropScript& star) {
    if (IsAttached()) return false;
    if (auto* sound = attachedSound.get()) sound->Play();
    if (auto* joint = GetComponent<engine::Joint2D>())
        joint->SetConnectedBody(star.GetComponent<engine::Rigidbody2D>());
    attachedStarProp = &star;
    if (auto* l = listener.get()) l->OnAttached(*this);
    return true;
}

void StarSlotScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || tapCooldown) return;
    tapCooldown = true;
    TimeUtil::AfterSeconds(*this, TAP_COOLDOWN_SECONDS, [this] { tapCooldown = false; });
    engine::Tween::Scale(object(), originalScale * 1.5f, 0.3f).SetEase(engine::Ease::PUNCH);

    const engine::Vec2 here = object().position().xy();
    StarPropScript* nearest = nullptr;
    // Starting from the largest float lets the first loose star win at any distance. The strict
    // comparison keeps the earlier star on a tie, and nearest stays null when none is loose.
    float best = std::numeric_limits<float>::max();
    for (StarPropScript* star : world().FindObjectsOfType<StarPropScript>()) {
        if (star->IsAttached) continue;  // only loose stars bounce
        const float d = (star->object().position().xy() - here).Length();
        if (d < best) {
            best = d;
            nearest = star;
        }
    }
    if (nearest) nearest->Bounce();
    if (auto* bubble = object().GetComponentInChildren<MoodIndicatorScript>()) bubble->SetSprite(Mood::SpriteType::STAR, 1.5f);
}

// Relies on attachedStarProp, not on the joint. The slot shrinks to nothing over half a second
// while the star runs its own disappearance.
void StarSlotScript::Explode() {
    StarPropScript* star = attachedStarProp.get();
    if (!star) return;
    star->DisappearWithExplosion();
    engine::Tween::Scale(object(), engine::Vec2{0, 0}, 0.5f);
}

}  // namespace game
