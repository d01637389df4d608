/*
 * Records where a touch began in screen, viewport and world coordinates, then reports later
 * positions as the whole offset from that start, not as a step since the last call. It registers
 * with DraggingManager and asks the same manager whether a finger is reserved before it reports a
 * movement.
 */
#include "game/input/DraggableMovementBehavior.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/DraggingManager.h"
#include "game/input/IDraggableMovementBehaviorDelegate.h"
#include "game/input/ScreenToWorld.h"

namespace game {

void DraggableMovementBehavior::OnStart() {
    if (DraggingManager* m = DraggingManager::Of(world())) m->AddDraggableBehavior(this);
}

void DraggableMovementBehavior::OnDestroy() {
    if (DraggingManager* m = DraggingManager::Of(world())) m->RemoveDraggableBehavior(this);
}

void DraggableMovementBehavior::OnRawTouchBegan(int touchId, engine::Vec2 p) {
    trackingTouchId = touchId;  // the newest touch replaces any earlier one
    initialScreenPos = p;
    engine::Camera* cam = engine::Camera::main(world());
    // Without a main camera the raw screen point stands in, here and in Track, so both ends of the
    // subtraction use the same units.
    initialViewportPos = cam ? cam->ScreenToViewportPoint({p, 0}).xy() : p;
    initialWorldPos = ScreenToWorld(*this, p);
}

void DraggableMovementBehavior::Track(int touchId, engine::Vec2 p) {
    if (touchId != trackingTouchId || !IsDraggingEnabled) return;
    // Asked on each move rather than when the touch begins, so it does not matter which component
    // hears the new touch first.
    if (DraggingManager* m = DraggingManager::Of(world()); m && m->IsFingerIdReserved(touchId)) return;
    engine::Camera* cam = engine::Camera::main(world());
    engine::Vec2 delta;
    switch (coordinateSystem) {
        case BasedOnCoordinate::SCREEN_POSITION:
            delta = p - initialScreenPos;
            break;
        case BasedOnCoordinate::VIEWPORT_POSITION:
            delta = (cam ? cam->ScreenToViewportPoint({p, 0}).xy() : p) - initialViewportPos;
            break;
        case BasedOnCoordinate::WORLD_POSITION:
            delta = ScreenToWorld(*this, p) - initialWorldPos;
            break;
    }
    if (auto* d = behaviorDelegate.get()) d->OnDraggableMovement(*this, delta);
}

void DraggableMovementBehavior::End(int touchId) {
    // A replaced touch ends unnoticed: if touch 2 began while touch 1 was tracked, lifting 1 does
    // nothing and lifting 2 tells the delegate.
    if (touchId != trackingTouchId) return;
    trackingTouchId = -1;
    if (auto* d = behaviorDelegate.get()) d->OnDraggableMovementEnded(*this);
}

}  // namespace game
