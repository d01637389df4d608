/*
 * Update measures how far the object lies past a margin line and leaves that world distance in
 * moveByVector; LateUpdate then asks the pan controller to move by a share of it. OnStart fills in
 * whichever references are still empty. With isEnabled off, the vector is only cleared.
 */
#include "game/input/FollowedByCamera.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/CameraPanController.h"

namespace game {

void FollowedByCamera::OnStart() {
    if (!camera) camera = engine::Camera::main(world());
    if (!cameraPanController && camera) cameraPanController = camera->GetComponent<CameraPanController>();
}

void FollowedByCamera::Update() {
    // Cleared first, so an object back inside the margins, or a missing camera, leaves no old move
    // for LateUpdate.
    moveByVector = {};
    if (!isEnabled) return;
    CameraPanController* pan = cameraPanController.get();
    engine::Camera* cam = camera.get();
    if (pan) pan->SetCameraPanningEnabledAll(false);
    if (!cam) return;
    engine::Vec3 p = object().position();
    engine::Vec3 v = cam->WorldToViewportPoint(p);
    auto worldX = [&](float vx) { return cam->ViewportToWorldPoint({vx, 0.5f, 0}).x; };
    auto worldY = [&](float vy) { return cam->ViewportToWorldPoint({0.5f, vy, 0}).y; };
    // With the left margin at 0.4 and a view 20 units wide, an object at 0.3 gives -2.
    if (followX && v.x < marginLeftFraction)
        moveByVector.x = p.x - worldX(marginLeftFraction);
    else if (followX && v.x > 1 - marginRightFraction)
        moveByVector.x = p.x - worldX(1 - marginRightFraction);
    if (followY && v.y < marginBottomFraction)
        moveByVector.y = p.y - worldY(marginBottomFraction);
    else if (followY && v.y > 1 - marginTopFraction)
        moveByVector.y = p.y - worldY(1 - marginTopFraction);
}

void FollowedByCamera::LateUpdate() {
    if (!isEnabled) return;
    // At a frame of 0.02 s the share is 0.08, so a gap of -2 becomes a step of -0.16.
    if (CameraPanController* pan = cameraPanController.get())
        pan->MoveBy(moveByVector.xy() * (4 * world().time().smoothDeltaTime()));
}

}  // namespace game
