// Small value types of the physics layer: layers, force modes, ray hits, contact points and the
// settings structs of joints.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody2D;
class Object;

// Colliders sit on one of 32 layers; queries and the layer collision matrix take masks of them.
constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xffffffffu;
// What queries see unless told otherwise: everything but the "ignore raycast" layer.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// FORCE acts over the next physics step; IMPULSE changes the velocity at once.
enum class ForceMode2D { FORCE, IMPULSE };

struct RaycastHit2D {
    Collider* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body; null for a collider without one
    Object* object = nullptr;          // the collider's object
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the cast's length (0 for an unlimited cast)
    explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // out of the other collider, towards the own one
    float separation = 0;
    Collider* collider = nullptr;      // the other collider
    Collider* ownCollider = nullptr;   // the collider of the side that reads the contact
    Rigidbody2D* rigidbody = nullptr;  // the other collider's body
};

// Speeds in degrees per second, torque in the body's own units.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

// Degrees, relative to the angle the joint was made at.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
};

// The spring of a wheel: angle is the world direction (degrees) the wheel travels along.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;
};

}  // namespace engine
