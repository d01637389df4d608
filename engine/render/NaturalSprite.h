// The size and pivot a sprite component falls back on when its data sets none: those of the
// picture it last drew, else the picture's own measure (read before any raster of it exists).
// Shared by SpriteRenderer and SpriteMask.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Component;
class SpriteBinding;
struct Sprite;

// (0, 0) for an empty path.
Vec2 NaturalSpriteSize(const Component& owner, const SpriteBinding& binding, const std::string& sprite);
// The centre for an empty path.
Vec2 NaturalSpritePivot(const Component& owner, const SpriteBinding& binding, const std::string& sprite);
// The quad that draws s through m: at `size` unless that is (0, 0), about `pivot` when one is set,
// else at the sprite's own.
QuadDraw SpriteQuad(const Sprite& s, TextureId texture, const Affine2& m, Vec2 size,
                    const std::optional<Vec2>& pivot);

}  // namespace engine
