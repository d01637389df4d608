// Shared pieces of the physics tests: a headless world stepped one 0.02 s physics step per
// frame, quick bodies and colliders, and a component that records the hooks it receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"

namespace physics_test {

using namespace engine;
using BodyType = Rigidbody2D::BodyType;

// Records contact and trigger hooks as "<Hook> <other object's name>", with the step they came in.
class HookRecorder : public Component {
public:
    std::vector<std::string> log;
    std::vector<int64_t> steps;
    std::vector<Collision> collisions;  // every collision hook's argument, in order

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o.object().name()); }
    void OnTriggerStay(Collider& o) override { Add("TriggerStay", o.object().name()); }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o.object().name()); }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    // How many entries start with the hook name.
    int CountHook(const std::string& hook) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& e) { return e.rfind(hook + " ", 0) == 0; }));
    }
    void Clear() {
        log.clear();
        steps.clear();
        collisions.clear();
    }

private:
    void Add(const std::string& hook, const Collision& c) {
        collisions.push_back(c);
        Add(hook, c.object->name());
    }
    void Add(const std::string& hook, const std::string& other) {
        log.push_back(hook + " " + other);
        steps.push_back(world().physics().stepCount());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{{.registerGame = false}};

    World& world() { return tw.world(); }
    PhysicsWorld& physics() { return tw->physics(); }

    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) tw->Step(0.02f);
    }

    Object* Make(const std::string& name, Vec2 position, Object* parent = nullptr) {
        Object* o = world().CreateObject(name, parent);
        o->SetPosition({position.x, position.y, 0});
        return o;
    }
    Rigidbody2D* Body(Object* o, BodyType type = BodyType::DYNAMIC) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    BoxCollider2D* BoxOn(Object* o, Vec2 size) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
    CircleCollider2D* CircleOn(Object* o, float radius) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    // A static floor whose top is at y = 0.
    Object* Floor(float width = 40) {
        Object* o = Make("Floor", {0, -0.5f});
        BoxOn(o, {width, 1});
        return o;
    }
    Object* Ball(const std::string& name, Vec2 position, float radius = 0.5f) {
        Object* o = Make(name, position);
        Body(o);
        CircleOn(o, radius);
        return o;
    }
};

}  // namespace physics_test
