// A polygon collider from an outline of points in the object's local space. Concave outlines
// are fine: the physics side splits them into convex pieces.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider2D : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;
    bool ShapeFieldsChanged() const override { return points != builtPoints_; }
    void KeepShapeFields() override { builtPoints_ = points; }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace engine
