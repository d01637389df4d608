// Conversions between engine vectors and Box2D's, for the physics .cpp files (which include
// Box2D themselves; this header is never included by a header).
#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine {

class Collider;

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// The collider a fixture was made for (its user data holds it).
inline Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

}  // namespace engine
