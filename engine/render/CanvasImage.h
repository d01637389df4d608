// A picture on a canvas: the object's position is its centre in screen pixels, size in pixels
// (times the object's scale; its rotation turns it). Without a sprite it is a flat rectangle of
// its colour; with one the picture is stretched over the rectangle and tinted by the colour.
// Images are drawn by the Canvas they sit under (see Canvas.h); one under no canvas is not drawn.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

class RenderDevice;

class CanvasImage : public Component, public IAlphaTarget, public ISizeTarget {
public:
    std::string sprite;  // resource path; empty draws a rectangle of the colour
    Color color;
    Vec2 size{100, 100};  // pixels

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Vec2 GetSize() const override { return size; }
    void SetSize(Vec2 s) override { size = s; }

    // Centre in screen pixels.
    Vec2 screenPosition() const;
    // Draws with the device's view set to screen pixels.
    virtual void Draw(RenderDevice& device);

private:
    friend class RenderSystem;
    SpriteBinding binding_;
    bool reportedDrawError_ = false;
};

}  // namespace engine
