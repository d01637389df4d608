// What a collision hook receives: the other side of the contact, its contact points and the
// relative velocity of the two bodies.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct Collision {
    static constexpr int kMaxContacts = 10;

    Collider* collider = nullptr;         // the other collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null: it has none)
    Object* object = nullptr;             // the other collider's object
    Collider* ownCollider = nullptr;      // the receiving side's collider
    Rigidbody2D* ownRigidbody = nullptr;  // and its body
    // Own body's velocity minus the other's: as the contact began for enter, now for stay and exit.
    Vec2 relativeVelocity;
    int contactCount = 0;  // none on exit
    ContactPoint2D contacts[kMaxContacts];

    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace engine
