// The sounds and drag animation of a shy fly that the child picks up and drags about (into the
// cage, for instance): it buzzes while held, and bumps softly off things while it is free.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableRigidBodyListener.h"

namespace engine {
class AudioSource;
}

namespace game {

class ShyFlyCharacterScript : public engine::Component, public IDraggableRigidBodyListener {
public:
    static constexpr float BOUNCE_VOLUME = 0.3f;
    static constexpr float DRAG_BEGIN_VOLUME = 0.7f;
    static constexpr float DRAG_LOOP_VOLUME = 0.5f;
    static constexpr float DRAG_LOOP_SECONDS = 2;
    // Once let go the fly is drawn at this order, in front of the props it was dragged past.
    static constexpr int DROPPED_SORTING_ORDER = 14;

    std::string bounceClip, dragBeginClip, dragLoopClip;
    bool IsCaptured = false;  // set by the cage that caught it
    engine::Ref<engine::AudioSource> audioSource;

    void OnStart() override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;

private:
    void PlayClip(const std::string& clip, float volume);
};

}  // namespace game
