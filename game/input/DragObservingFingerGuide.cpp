/*
 * Gathers the draggable bodies to watch, subscribes to them and clears the guide's repeat flag on
 * a matching drag. A run in progress still plays to its end, because FingerGuide reads the flag
 * only after it has shrunk away.
 */
#include "game/input/DragObservingFingerGuide.h"

#include "engine/core/Object.h"
#include "engine/world/World.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"

namespace game {

void DragObservingFingerGuide::OnStart() {
    if (engine::Object* container = draggableContainer.get())
        for (DraggableRigidBody* d : container->GetComponentsInChildren<DraggableRigidBody>())
            draggableRigidBodies.emplace_back(d);
    if (!GetComponent<FingerGuide>())
        world().log().Error("DragObservingFingerGuide on \"" + object().path() + "\": no FingerGuide beside it");
    // Comes after the container's bodies are added, so listed and found bodies are both
    // subscribed.
    for (auto& d : draggableRigidBodies)
        if (DraggableRigidBody* body = d.get()) body->SetListener(this);
}

void DragObservingFingerGuide::StopRepeating() {
    if (auto* guide = GetComponent<FingerGuide>()) guide->repeat = false;
}

void DragObservingFingerGuide::OnDragBegin(DraggableRigidBody&) {
    if (type == Type::DRAG_BEGIN) StopRepeating();
}

void DragObservingFingerGuide::OnDragEnd(DraggableRigidBody&) { StopRepeating(); }

}  // namespace game
