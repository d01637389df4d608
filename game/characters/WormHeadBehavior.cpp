/*
 * Turns taps into jumps and contacts into bites. A tap sets the parent body's velocity outright,
 * while Bite, run both on entering and on staying in contact, picks its way of eating by the other
 * object's tag. A plain apple is crunched as a whole, a large one at the points where the head
 * touches it.
 */
#include "game/characters/WormHeadBehavior.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/ICrunchable.h"
#include "game/characters/IEatableObject.h"

namespace game {

void WormHeadBehavior::OnTouchUp(bool countsAsTap) {
    // The frame number is the guard: a second tap call in the same frame changes nothing, and the
    // initial -1 matches no real frame.
    if (!countsAsTap || world().time().frameCount() == lastJumpFrame_) return;
    lastJumpFrame_ = world().time().frameCount();
    if (auto* body = GetComponentInParent<engine::Rigidbody2D>()) body->SetVelocity(kJumpVelocity);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void WormHeadBehavior::Bite(const engine::Collision& collision) {
    engine::Collider* apple = collision.collider;
    if (!apple) return;
    engine::Object& other = apple->object();
    if (other.CompareTag(kPlainAppleTag)) {
        // The apple's own cooldown spaces the bites.
        auto* plain = other.GetComponent<IEatableObject>();
        if (plain && plain->SupportsBiting()) plain->CrunchOnce();
    } else if (other.CompareTag(kLargeAppleTag)) {
        auto* large = other.GetComponentInParent<ICrunchable>();
        const engine::Collider* own = collision.ownCollider;
        if (!large || !own) return;
        engine::ContactPoint2D contacts[engine::Collision::kMaxContacts];
        const int n = own->GetContacts(contacts, engine::Collision::kMaxContacts);
        world().log().Debug("Contacts: " + std::to_string(n));
        // The head's contacts may include other things, so they are filtered by collider: with two
        // points on the apple and one on the ground, n is 3 and two crunches are added.
        for (int i = 0; i < n; ++i)
            if (contacts[i].collider == apple) large->AddCrunch(contacts[i].point);
    }
}

}  // namespace game
