/*
 * Joins the loose parts to the ball. OnStart makes the trigger regions report here, and
 * OnDelegateTriggerEnter2D sorts what enters them by tag: a head goes through its own
 * PrepareToAttach and comes back to OnAttached, while an arm goes to its OnAttached directly. Both
 * overloads hand the part's rigid body to a joint that the ball carries along. Update separately
 * keeps the box collider over the ball.
 */
#include "game/activities/SnowmanScript.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/activities/SnowmanHeadScript.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/input/DelegateTrigger.h"

namespace game {

void SnowmanScript::OnStart() {
    box_ = GetComponent<engine::BoxCollider2D>();
    // Every trigger region of the snowman's group reports to it.
    if (engine::Object* group = object().parent()) {
        // Going through the parent reaches this object's siblings as well as its own children;
        // without a parent no region is hooked up here.
        for (engine::Object* child : group->children())
            for (DelegateTrigger* t : child->GetComponentsInChildren<DelegateTrigger>(true))
                t->delegateTrigger = this;
    }
    // The bubble asks for a head until one is on.
    if (auto* bubble = moodIndicator.get()) bubble->SetSprite(Mood::SpriteType::SNOWMAN_HEAD, -1);
}

void SnowmanScript::Update() {
    engine::Object* ball = snowball.get();
    auto* box = box_.get();
    if (!ball || !box) return;
    auto* ballCollider = ball->GetComponent<engine::Collider>();
    if (!ballCollider) return;
    const engine::Bounds b = ballCollider->bounds();
    // The touch region stands over the ball, as large as it is now.
    const engine::Vec3 s = object().lossyScale();
    engine::Vec2 size{b.size.x, b.size.y};
    // Bounds are in world units but the box size is local, so the object's scale is divided out: a
    // ball 6 units wide under a scale of 2 needs a box 3 wide. A zero scale skips the division.
    if (s.x != 0 && s.y != 0) size = {size.x / s.x, size.y / s.y};
    if (box->size.x != size.x || box->size.y != size.y) box->size = size;
    const engine::Vec3 p = object().position();
    if (p.x != b.center.x || p.y != b.center.y) object().SetPosition({b.center.x, b.center.y, p.z});
}

void SnowmanScript::OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) {
    engine::Object& part = other.object();
    if (part.CompareTag(SnowmanHeadScript::TAG) && trigger.object().CompareTag(HEAD_PLACE_TRIGGER_TAG)) {
        // PrepareToAttach calls the lambda before it returns, so the captured this is not kept
        // beyond this call.
        if (auto* head = part.GetComponent<SnowmanHeadScript>())
            head->PrepareToAttach([this](SnowmanHeadScript& h) { OnAttached(h); });
        return;
    }
    // An arm is accepted from whichever region reports it, and its own armSide, not the region,
    // picks the joint.
    if (!part.CompareTag(SnowmanArmScript::TAG)) return;
    auto* arm = part.GetComponent<SnowmanArmScript>();
    // The flag is set only after a joint has taken the arm's body, so an arm that failed to join
    // is tried again the next time it enters a region.
    if (!arm || arm->IsAttached) return;
    OnAttached(*arm, arm->armSide);
}

void SnowmanScript::OnAttached(SnowmanHeadScript& head) {
    if (auto* bubble = moodIndicator.get()) bubble->SetSprite(Mood::SpriteType::NONE, 5);
    auto* joint = headJoint.get();
    auto* headBody = head.GetComponent<engine::Rigidbody2D>();
    if (!joint || !headBody) {
        world().log().Error("SnowmanScript on \"" + object().path() + "\": no head joint or head body");
        return;
    }
    joint->SetConnectedBody(headBody);
    engine::Object* ball = snowball.get();
    auto* headCollider = head.GetComponent<engine::Collider>();
    auto* ballCollider = ball ? ball->GetComponent<engine::Collider>() : nullptr;
    // The joint holds the head right on the ball's outline, where contact between the two would
    // push against the joint.
    if (headCollider && ballCollider) world().physics().IgnoreCollision(*headCollider, *ballCollider);
}

void SnowmanScript::OnAttached(SnowmanArmScript& arm, SnowmanArmScript::ArmSide side) {
    world().log().Debug("ON ATTACH ARM");
    auto* joint = (side == SnowmanArmScript::ArmSide::LEFT_ARM ? leftArmJoint : rightArmJoint).get();
    auto* armBody = arm.GetComponent<engine::Rigidbody2D>();
    if (!joint || !armBody) {
        world().log().Error("SnowmanScript on \"" + object().path() + "\": no arm joint or arm body");
        return;
    }
    joint->SetConnectedBody(armBody);
    arm.OnAttachedToJoint(*joint);
}

}  // namespace game
