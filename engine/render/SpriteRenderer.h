// Draws a sprite (an SVG picture or a shape from content/resources) with a colour and alpha.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TweenTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBinding.h"
#include "engine/render/Transforms.h"

namespace engine {

class SpriteRenderer : public Renderer, public IAlphaTarget {
public:
    std::string sprite;  // resource path, "MoodIcons/HeartIcon"; empty draws nothing
    Color color;         // multiplies the picture; its alpha is the sprite's alpha
    Vec2 size{0, 0};     // world units; {0, 0} takes the picture's own size
    // Fraction of the size from the bottom-left that sits at the object's origin; unset takes the
    // picture's own pivot (the centre unless its file says otherwise).
    std::optional<Vec2> pivot;
    bool flipX = false, flipY = false;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The size drawn, in the object's local units (before its scale).
    Vec2 drawSize() const;
    // The pivot drawn with.
    Vec2 drawPivot() const;
    // The picture's own size in world units ({0, 0} with no sprite; 1 x 1 for missing art).
    virtual Vec2 naturalSize() const;
    Bounds bounds() const override;
    void Draw(RenderDevice& device) override;

private:
    SpriteBinding binding_;
};

}  // namespace engine
