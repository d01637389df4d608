#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
void PhysicsWorld::OnComponentRemoved(Component&) {}

}  // namespace engine
