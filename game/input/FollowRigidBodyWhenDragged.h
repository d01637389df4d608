// Makes the camera drift after a dragged physics object, keeping the offset it had when the
// drag began.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableRigidBodyListener.h"

namespace game {

class CameraPanController;
class DraggableRigidBody;

class FollowRigidBodyWhenDragged : public engine::Component, public IDraggableRigidBodyListener {
public:
    // The camera closes the gap at this rate per second.
    static constexpr float FOLLOW_RATE = 4;

    engine::Ref<CameraPanController> cameraPanController;
    engine::Ref<DraggableRigidBody> draggableRigidBody;
    engine::Vec2 delta;
    engine::Vec2 initialOffset;  // camera minus object at drag start
    bool followX = true;
    bool followY = true;

    void OnStart() override;
    void LateUpdate() override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody&) override {}
};

}  // namespace game
