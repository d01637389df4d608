/*
 * Moves the camera along with a body while it is dragged. The camera's offset from the body is
 * stored at pick-up, and each LateUpdate during the drag passes part of the drift from that offset
 * to MoveBy.
 */
#include "game/input/FollowRigidBodyWhenDragged.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/CameraPanController.h"
#include "game/input/DraggableRigidBody.h"

namespace game {

void FollowRigidBodyWhenDragged::OnStart() {
    if (engine::Camera* cam = engine::Camera::main(world()))
        cameraPanController = cam->GetComponent<CameraPanController>();
    draggableRigidBody = GetComponent<DraggableRigidBody>();
    if (auto* d = draggableRigidBody.get()) d->SetListener(this);
}

void FollowRigidBodyWhenDragged::OnDragBegin(DraggableRigidBody&) {
    if (auto* pan = cameraPanController.get())
        initialOffset = pan->object().position().xy() - object().position().xy();
}

void FollowRigidBodyWhenDragged::LateUpdate() {
    DraggableRigidBody* d = draggableRigidBody.get();
    CameraPanController* pan = cameraPanController.get();
    if (!d || !pan || !d->IsDragged()) return;
    engine::Vec2 cam = pan->object().position().xy();
    engine::Vec2 o = object().position().xy();
    // With an offset of 2, the body at 5 and the camera at 4, delta is 2 + (5 - 4) = 3, which
    // leads the camera to 7, again 2 from the body. An axis that is not followed gets 0.
    delta = {followX ? initialOffset.x + (o.x - cam.x) : 0, followY ? initialOffset.y + (o.y - cam.y) : 0};
    pan->MoveBy(delta * (world().time().smoothDeltaTime() * FOLLOW_RATE));
}

}  // namespace game
