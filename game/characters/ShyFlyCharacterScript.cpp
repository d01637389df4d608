/*
 * Answers the drag and collision callbacks with sounds, an extra animation track and a drawing
 * order. It registers itself as the DraggableRigidBody's listener at the start; without that
 * component the drag callbacks do not arrive. The clips share one AudioSource, so a new sound
 * takes over the clip and volume of the last.
 */
#include "game/characters/ShyFlyCharacterScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/input/DraggableRigidBody.h"
#include "game/util/TimeUtil.h"

namespace game {

void ShyFlyCharacterScript::OnStart() {
    if (auto* draggable = GetComponent<DraggableRigidBody>())
        draggable->SetListener(this);
    else
        world().log().Error("ShyFlyCharacterScript on \"" + object().path() + "\" has no DraggableRigidBody");
    audioSource = GetComponent<engine::AudioSource>();
}

void ShyFlyCharacterScript::OnCollisionExit(const engine::Collision&) {
    // A captured fly makes no bump sounds.
    if (!IsCaptured) PlayClip(bounceClip, BOUNCE_VOLUME);
}

void ShyFlyCharacterScript::OnDragBegin(DraggableRigidBody& draggable) {
    PlayClip(dragBeginClip, DRAG_BEGIN_VOLUME);
    // Track 1 plays over track 0, so the base animation goes on underneath.
    if (auto* anim = GetComponentInChildren<engine::SkeletonAnimation>()) anim->AddAnimation(1, "dragged_loop", true);
    // The timer outlives this call, so it keeps a Ref that can be tested instead of the bare
    // reference.
    engine::Ref<DraggableRigidBody> held = &draggable;
    TimeUtil::Repeat(*this, DRAG_LOOP_SECONDS, [this, held] {
        // Returning false ends the repeat once the fly is let go or the draggable is gone.
        if (!held || !held->IsDragged()) return false;
        PlayClip(dragLoopClip, DRAG_LOOP_VOLUME);
        return true;
    }, false);
}

void ShyFlyCharacterScript::OnDragEnd(DraggableRigidBody&) {
    // Fades the drag animation out over 0.2 s, leaving track 0 showing.
    if (auto* anim = GetComponentInChildren<engine::SkeletonAnimation>()) anim->SetEmptyAnimation(1, 0.2f);
    if (auto* renderer = GetComponentInChildren<engine::Renderer>()) renderer->sortingOrder = DROPPED_SORTING_ORDER;
}

void ShyFlyCharacterScript::PlayClip(const std::string& clip, float volume) {
    engine::AudioSource* source = audioSource.get();
    if (!source || clip.empty()) return;
    source->clip = clip;
    source->volume = volume;
    source->Play();
}

}  // namespace game
