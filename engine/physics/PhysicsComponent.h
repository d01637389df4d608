// Base of the physics components (bodies, colliders, joints): the physics world takes them out
// of the simulation through this when the World removes them.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class PhysicsComponent : public Component {
public:
    // Called once, before the component is freed: drop every Box2D object it owns.
    virtual void RemoveFromPhysics() = 0;
};

}  // namespace engine
