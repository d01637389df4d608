// A rectangle collider: size and offset in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    Vec2 size{1, 1};

protected:
    void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;
    bool ShapeFieldsChanged() const override { return size != builtSize_; }
    void KeepShapeFields() override { builtSize_ = size; }

private:
    Vec2 builtSize_{-1, -1};
};

}  // namespace engine
