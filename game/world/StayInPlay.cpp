/*
 * Every frame the piece's position is tested against the scene's bounds grown by the margin, and a
 * piece that lies outside and is not held goes back to the pose recorded in OnStart. The return
 * stops whatever was moving it, places it, starts the pop and the sound, and last tells the
 * listeners on the same object. OnStart must have run before BringBack, since the start pose holds
 * only defaults until then.
 */
#include "game/world/StayInPlay.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/IStayInPlayListener.h"
#include "game/input/SceneBounds.h"

namespace game {

using engine::Vec2;

void StayInPlay::OnStart() {
    start_ = object().position().xy();
    startRotation_ = object().rotation();
    startScale_ = object().localScale();
}

bool StayInPlay::PlayBounds(Vec2& mn, Vec2& mx) const {
    const CameraContainingSceneConfig* config = CameraContainingSceneSetup::FindConfig(world());
    const SceneBounds* bounds = config ? config->sceneBounds.get() : nullptr;
    if (!bounds) return false;
    const engine::Bounds& b = bounds->GetBounds();
    // Bounds without an area count as no bounds at all: IsInPlay then answers true and the piece
    // is left where it is.
    if (b.size.x <= 0 || b.size.y <= 0) return false;
    mn = b.min().xy() - Vec2{margin, margin};
    mx = b.max().xy() + Vec2{margin, margin};
    // A negative margin can shrink the area to nothing: bounds 4 wide with a margin of -2 give
    // mn.x == mx.x, which is also treated as having no bounds.
    return mn.x < mx.x && mn.y < mx.y;
}

bool StayInPlay::IsInPlay(Vec2 p) const {
    Vec2 mn, mx;
    if (!PlayBounds(mn, mx)) return true;
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

bool StayInPlay::IsHeld() const {
    for (const DraggableRigidBody* d : object().GetComponents<DraggableRigidBody>())
        if (d->IsDragged()) return true;
    return false;
}

void StayInPlay::Update() {
    if (IsHeld() || IsInPlay(object().position().xy())) return;
    BringBack();
}

void StayInPlay::BringBack() {
    const Vec2 from = object().position().xy();
    const float z = object().position().z;
    // Comes before the new pose is set, because a tween still running could carry the piece away
    // from its start again.
    engine::Tween::CancelAll(object());
    if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->WakeUp();  // a cancelled tween may have held it asleep (the cage's righting does)
    }
    // Only x and y return to the start; the piece keeps its present z.
    object().SetPosition({start_.x, start_.y, z});
    object().SetRotation(startRotation_);
    ++timesBroughtBack;
    world().log().Debug("\"" + object().path() + "\" was out of play: brought back to its start");
    // It pops in where it began, so the child sees where it went.
    object().SetLocalScale({startScale_.x * 0.2f, startScale_.y * 0.2f, startScale_.z});
    // The target is the scale recorded at the start, not the current one, so a return in the
    // middle of an earlier pop still ends at full size.
    engine::Tween::Scale(object(), startScale_, kPopSeconds).SetEase(engine::Ease::SPRING);
    if (engine::AudioSource* sound = returnSound.get()) sound->Play();
    // What was added to the position: a start of (2, 1) and a piece lost at (12, -5) give (-10,
    // 6).
    const Vec2 shift = start_ - from;
    for (const auto& c : object().components())
        if (auto* listener = dynamic_cast<IStayInPlayListener*>(c.get())) listener->OnBroughtBack(*this, shift);
}

}  // namespace game
