// Implemented by components that want to hear when a physics object is picked up and let go.
#pragma once

namespace game {

class DraggableRigidBody;

class IDraggableRigidBodyListener {
public:
    virtual ~IDraggableRigidBodyListener() = default;
    virtual void OnDragBegin(DraggableRigidBody& draggable) = 0;
    virtual void OnDragEnd(DraggableRigidBody& draggable) = 0;
};

}  // namespace game
