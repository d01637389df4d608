// A line collider through a list of points in the object's local space: it has no inside and
// collides from both sides. Repeating the first point closes the loop.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class EdgeCollider2D : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

protected:
    void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;
    bool ShapeFieldsChanged() const override { return points != builtPoints_; }
    void KeepShapeFields() override { builtPoints_ = points; }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace engine
