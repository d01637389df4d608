// Transparency of sprites, and the box around everything an object tree draws.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SpriteUtil {
public:
    SpriteUtil() = delete;

    // Keeps the colour, replaces its alpha.
    static void SetAlpha(engine::SpriteRenderer& renderer, float value);
    // Every sprite renderer of root and of its active descendants.
    static void SetAlphaOfChildren(engine::Object& root, float value);
    // The box enclosing the world origin and the bounds of every renderer of any kind on root
    // and its active descendants (so the origin is always inside it).
    static engine::Bounds GetSpriteBoundsOfChildren(engine::Object& root);
};

}  // namespace game
