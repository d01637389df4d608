/*
 * Turns the trigger and drag events of a piece into one lasting snap. While the piece is dragged
 * over a placeholder of its own corner, entering straightens it and staying records the
 * placeholder; letting go hands the piece to the first one recorded. isAttached is the gate they
 * share: once it is set, the trigger and drag-end handlers return at once, and the collision
 * handler starts to act.
 */
#include "game/activities/JigsawActivePart.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/activities/JigsawPlaceholder.h"
#include "game/input/DraggableRigidBody.h"
#include "game/util/TimeUtil.h"

namespace game {

const char* JigsawPieceName(JigsawPiece piece) {
    switch (piece) {
        case JigsawPiece::TOP_LEFT: return "TOP_LEFT";
        case JigsawPiece::TOP_RIGHT: return "TOP_RIGHT";
        case JigsawPiece::BOTTOM_LEFT: return "BOTTOM_LEFT";
        case JigsawPiece::BOTTOM_RIGHT: return "BOTTOM_RIGHT";
    }
    return "?";
}

void JigsawActivePart::OnCreate() {
    // A draggable already assigned is kept; the one on the same object is the fallback.
    if (!draggableRigidBody) draggableRigidBody = GetComponent<DraggableRigidBody>();
}

void JigsawActivePart::OnStart() {
    if (DraggableRigidBody* d = draggableRigidBody.get())
        d->SetListener(this);
    else
        world().log().Error("JigsawActivePart on \"" + object().path() + "\": no DraggableRigidBody");
}

JigsawPlaceholder* JigsawActivePart::IsDraggingJigsawMatch(engine::Collider& other) const {
    if (!other.object().CompareTag("JigsawPlaceholder")) return nullptr;
    DraggableRigidBody* d = draggableRigidBody.get();
    if (!d || !d->IsDragged()) return nullptr;
    auto* placeholder = other.GetComponent<JigsawPlaceholder>();
    return placeholder && placeholder->pieceType == pieceType ? placeholder : nullptr;
}

void JigsawActivePart::SetPieceSpriteFromResource(const std::string& resourcePath) {
    if (resourcePath == currentSpriteResource) return;
    world().log().Debug(std::string("Jigsaw part: ") + JigsawPieceName(pieceType) +
                        ". Setting sprite from resource: " + resourcePath);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = resourcePath;
    currentSpriteResource = resourcePath;
}

void JigsawActivePart::PlayClip(const std::string& clip) {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        // The ready and attach clips share the piece's one source, so the clip is set before each
        // play.
        source->clip = clip;
        source->Play();
    }
}

void JigsawActivePart::OnTriggerEnter(engine::Collider& other) {
    if (isAttached || !IsDraggingJigsawMatch(other)) return;
    auto* source = GetComponent<engine::AudioSource>();
    // The ready clip sounds when the source is silent and the cooldown is off, so a piece moved in
    // and out of the area does not repeat it without pause.
    if (source && !source->IsPlaying()) {
        if (!readyToAttachCooldown) PlayClip(readyToAttachClip);
        readyToAttachCooldown = true;
        TimeUtil::AfterSeconds(*this, kReadyCooldownSeconds, [self = engine::Ref<JigsawActivePart>(this)] {
            if (auto* p = self.get()) p->readyToAttachCooldown = false;
        });
    }
    // Upright and steady over its place, so it is seen to fit.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetAngularVelocity(0);
        // With rotation frozen, physics does not turn the piece against the tween below.
        // OnTriggerExit releases it again.
        body->SetFreezeRotation(true);
    }
    engine::Tween::RotateZ(object(), 0, kTurnUprightSeconds);
}

// Recording happens on stay rather than on enter, so a piece picked up while already inside its
// area is noticed too. Stay events keep coming, hence the check for a placeholder already in the
// list.
void JigsawActivePart::OnTriggerStay(engine::Collider& other) {
    if (isAttached) return;
    JigsawPlaceholder* placeholder = IsDraggingJigsawMatch(other);
    if (!placeholder) return;
    for (auto& p : matchingPlaceholders)
        if (p.get() == placeholder) return;
    matchingPlaceholders.emplace_back(placeholder);
}

void JigsawActivePart::OnTriggerExit(engine::Collider& other) {
    if (isAttached || !IsDraggingJigsawMatch(other)) return;
    matchingPlaceholders.clear();
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetFreezeRotation(false);
}

void JigsawActivePart::OnCollisionEnter(const engine::Collision& collision) {
    // A piece in the frame is part of it: nothing knocks it about any more.
    if (!isAttached || !collision.collider || !collision.ownCollider) return;
    // Both colliders are needed, as the pair is what gets ignored; contacts with other colliders
    // are each handled as they occur.
    world().physics().IgnoreCollision(*collision.ownCollider, *collision.collider);
}

void JigsawActivePart::OnDragBegin(DraggableRigidBody&) {}

void JigsawActivePart::OnDragEnd(DraggableRigidBody&) {
    if (isAttached || matchingPlaceholders.empty()) return;
    JigsawPlaceholder* placeholder = matchingPlaceholders.front().get();
    // The recorded place may have been destroyed since; the piece then stays loose and can be
    // dragged again.
    if (!placeholder) {
        matchingPlaceholders.clear();
        return;
    }
    // Set before AttachPiece, which reports to the game and may lead straight to the completion
    // call, so listeners see the piece as attached.
    isAttached = true;
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body) body->SetAngularVelocity(0);
    object().SetRotation(0);
    // The game hears of the piece inside this call, before dragging is switched off and before the
    // attach clip plays.
    placeholder->AttachPiece(*this);
    if (DraggableRigidBody* d = draggableRigidBody.get()) d->isDraggingEnabled = false;
    PlayClip(attachClip);
}

}  // namespace game
