// Stops its finger guide repeating once the child has dragged one of a set of physics objects
// (at pick-up or at release, as set).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableRigidBodyListener.h"

namespace engine {
class Object;
}

namespace game {

class DraggableRigidBody;

class DragObservingFingerGuide : public engine::Component, public IDraggableRigidBodyListener {
public:
    enum class Type : int32_t { DRAG_BEGIN = 0, DRAG_END = 1 };

    // Every draggable body below it joins the observed set at start.
    engine::Ref<engine::Object> draggableContainer;
    std::vector<engine::Ref<DraggableRigidBody>> draggableRigidBodies;
    Type type = Type::DRAG_BEGIN;

    void OnStart() override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;

private:
    void StopRepeating();
};

}  // namespace game
