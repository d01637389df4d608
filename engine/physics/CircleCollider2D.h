// A circle collider. Under a non-uniform scale it stays round, sized by the larger axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

protected:
    void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;
    bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
    void KeepShapeFields() override { builtRadius_ = radius; }

private:
    float builtRadius_ = -1;
};

}  // namespace engine
