// 2D physics of one World over Box2D. (Bodies, colliders, joints and queries come with the
// physics layer; this is the part the frame loop calls.)
#pragma once

namespace engine {

class World;
class Component;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    ~PhysicsWorld();
    // One fixed step of dt seconds.
    void Step(float dt);
    // Delivers the contact and trigger hooks queued during the last step.
    void DispatchContacts();
    void OnComponentRemoved(Component& c);

private:
    World& world_;
};

}  // namespace engine
