// A loose star of the night sky: it hovers, pops and drops after a moment, or at once when a
// finger picks it up (so the first drag answers), can be dragged, and snaps into the empty slot
// it is over when the finger lets go.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableRigidBodyListener.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class StarPropScript : public engine::Component, public ITouchable, public IDraggableRigidBodyListener {
public:
    engine::Ref<engine::AudioSource> tapSound;
    engine::Ref<engine::AudioSource> fallSound;
    engine::Ref<engine::AudioSource> hitSound;  // kept for the scene's layout only
    engine::Ref<engine::AudioSource> disappearSound;
    float originalScale = 1;
    // The snap-in offer of the slot the star is over: true when the slot took the star.
    std::function<bool()> attachedListener;
    engine::Ref<engine::Object> attachTarget;
    bool IsAttached = false;
    bool HasDropped = false;

    bool IsDragged() const;

    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;

    void DropFromTheSky();
    void Bounce();
    void SetReadyToAttach(engine::Object& to, std::function<bool()> listener);
    void CancelReadyToAttach() { attachedListener = nullptr; }
    void DisappearWithExplosion();

private:
    void PlayWithRandomPitch(engine::AudioSource* sound);
};

}  // namespace game
