// The snowman's head: a draggable physics object. While it is dragged the snowball does not roll;
// dropped into the head region on top of the ball it stands upright and is joined there.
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

class SnowballScript;

class SnowmanHeadScript : public engine::Component, public IDraggableRigidBodyListener, public ITouchable {
public:
    static constexpr const char* TAG = "SnowmanHead";

    engine::Ref<SnowballScript> snowballScript;
    std::function<void(SnowmanHeadScript&)> attachedListener;
    engine::Ref<engine::AudioSource> prepareToAttachSound;
    engine::Ref<engine::AudioSource> attachSound;

    void OnStart() override;
    // Attaches the head now and reports it through the listener.
    void PrepareToAttach(std::function<void(SnowmanHeadScript&)> listener);
    void CancelPrepareAttach() { attachedListener = nullptr; }

    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
