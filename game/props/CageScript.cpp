/*
 * OnTriggerEnter adds each caught body once to capturedShyFlies, and Update then steers the bodies
 * in that list towards the cage's centre by overwriting their velocity every frame. The size of
 * the same list gives the number shown and decides when the scene is won. Separately, the drag
 * callbacks and a repeating timer turn the cage upright, with its body asleep during the turn.
 */
#include "game/props/CageScript.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/app/SceneCompletionManager.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/ShyFlyCharacterScript.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"
#include "game/util/TimeUtil.h"

namespace game {

engine::Rigidbody2D* CageScript::Body() const { return GetComponent<engine::Rigidbody2D>(); }

void CageScript::OnStart() {
    if (auto* draggable = GetComponent<DraggableRigidBody>()) draggable->SetListener(this);
    // The timer is set up once at start and does nothing on ticks when the cage is not being
    // dragged.
    TimeUtil::Repeat(*this, REORIENT_EVERY_SECONDS, [this] {
        auto* draggable = GetComponent<DraggableRigidBody>();
        if (draggable && draggable->IsDragged()) ReorientCage();
        return true;
    }, false);
}

void CageScript::ReorientCage() {
    engine::Rigidbody2D* body = Body();
    if (body) {
        // Spin is cleared and the body put to sleep so that physics does not turn the cage against
        // the tween.
        body->SetAngularVelocity(0);
        body->Sleep();
    }
    // The callback keeps a Ref instead of the raw pointer, so a body that is gone when the tween
    // ends is skipped.
    engine::Ref<engine::Rigidbody2D> held = body;
    engine::Tween::RotateZ(object(), 0, REORIENT_SECONDS).OnComplete([held] {
        if (held) held->WakeUp();
    });
}

void CageScript::OnDragBegin(DraggableRigidBody&) { ReorientCage(); }

void CageScript::OnDragEnd(DraggableRigidBody&) {
    if (engine::Rigidbody2D* body = Body()) body->WakeUp();
}

// Moves each fly by the same shift as the cage, which keeps their places relative to it, and
// leaves their depth alone. Their old velocity is dropped; the next Update sets a new one.
void CageScript::OnBroughtBack(StayInPlay&, engine::Vec2 shift) {
    for (const auto& fly : capturedShyFlies) {
        engine::Rigidbody2D* body = fly.get();
        if (!body) continue;
        engine::Vec3 p = body->object().position();
        body->object().SetPosition({p.x + shift.x, p.y + shift.y, p.z});
        body->SetVelocity({0, 0});
    }
}

void CageScript::UpdateCapturedShyFlies() {
    engine::Collider* inside = keepInsideCollider.get();
    // A missing collider gives a half-width of 0, which also guards the division below: the flies
    // then get the gentle pull only.
    const float halfWidth = inside ? inside->bounds().size.x * 0.5f : 0;
    const engine::Vec2 centre = object().position().xy();
    for (const auto& fly : capturedShyFlies) {
        engine::Rigidbody2D* body = fly.get();
        if (!body) continue;
        const engine::Vec2 d = centre - body->position();
        const bool strayed = halfWidth > 0 && d.Length() / halfWidth > KEEP_INSIDE_SHARE;
        // The velocity is the offset to the centre itself, so a fly slows down as it nears the
        // middle. With a half-width of 10 the limit is 8: a fly 6 units out moves at 6 units per
        // second, one 9 units out at 45.
        body->SetVelocity(strayed ? d * STRONG_PULL : d);
    }
}

// Compares bodies, not colliders, so a fly that enters again or has several colliders is counted
// once.
bool CageScript::IsCaptured(const engine::Rigidbody2D& body) const {
    return std::any_of(capturedShyFlies.begin(), capturedShyFlies.end(),
                       [&](const engine::Ref<engine::Rigidbody2D>& b) { return b.get() == &body; });
}

void CageScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag(SHY_FLY_TAG) || other.isTrigger) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || IsCaptured(*body)) return;
    world().log().Debug("ShyFly entered cage trigger");
    if (auto* fly = other.object().GetComponent<ShyFlyCharacterScript>()) fly->IsCaptured = true;
    if (engine::AudioSource* sound = shyflyCapturedSound.get()) sound->Play();
    // From here on the walls no longer stop this collider, so the pull in Update can bring the fly
    // through them to the middle.
    if (engine::Collider* walls = boxCollider.get()) world().physics().IgnoreCollision(*walls, other);
    capturedShyFlies.emplace_back(body);
    if (FingerGuide* guide = fingerGuide.get()) guide->repeat = false;
    ShowCount(static_cast<int>(capturedShyFlies.size()));
    if (static_cast<int>(capturedShyFlies.size()) >= shyFlyCountToWin) OnSceneFinished();
}

void CageScript::ShowCount(int count) {
    if (!floatingIndicatorTemplate.valid()) return;
    // Without a renderer the height stays 0 and the number appears at the cage's own position.
    float halfHeight = 0;
    if (auto* renderer = GetComponentInChildren<engine::Renderer>()) halfHeight = renderer->bounds().size.y * 0.5f;
    FloatingMoodIndicator::InstantiateWithNumber(world(), floatingIndicatorTemplate, count,
                                                 object().position().xy() + engine::Vec2{0, halfHeight});
}

// Both delays count from this call: the sound starts after one second and the completion is
// reported after three, two seconds into the sound.
void CageScript::OnSceneFinished() {
    if (engine::AudioSource* sound = allCapturedSound.get()) sound->PlayDelayed(ALL_CAPTURED_SOUND_DELAY);
    TimeUtil::AfterSeconds(*this, COMPLETION_DELAY,
                           [this] { SceneCompletionManager::Report(*this, IconType::SHYFLY_SCENE); });
}

}  // namespace game
