// Draws a sprite (an SVG picture or a shape from content/resources) with a colour and alpha.
#pragma once

#include <string>

#include "engine/anim/TweenTargets.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer, public IAlphaTarget {
public:
    std::string sprite;      // resource path, "MoodIcons/HeartIcon"; empty draws nothing
    Color color;             // multiplies the picture; its alpha is the sprite's alpha
    Vec2 size{0, 0};         // world units; {0, 0} takes the picture's own size
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom-left, at the object's origin
    bool flipX = false, flipY = false;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The size drawn, in the object's local units (before its scale).
    Vec2 drawSize() const;
    Bounds bounds() const override;
    // The picture's own size in world units (1 x 1 until a picture is known).
    virtual Vec2 naturalSize() const { return naturalSize_; }
    void SetNaturalSize(Vec2 s) { naturalSize_ = s; }

private:
    Vec2 naturalSize_{1, 1};
};

// World box of a local rectangle [origin, origin + size] placed by an object's transform.
Bounds TransformedRectBounds(const Object& o, Vec2 localMin, Vec2 localMax);

}  // namespace engine
