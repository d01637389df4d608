// The orthographic camera. The main camera is the first active camera tagged "MainCamera".
// Screen points are pixels from the bottom-left (y up); viewport points run 0..1 over the screen.
// The camera looks from its object's x and y; its rotation and scale are not used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    static Camera* main(ObjectWorld& world);

    void OnCreate() override;
    void OnEnable() override;

    float aspect() const;  // screen width / height
    float halfWidth() const { return orthographicSize * aspect(); }
    // Pixels of the screen the camera draws to.
    int pixelWidth() const;
    int pixelHeight() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // World rectangle the camera shows.
    Rect visibleRect() const;
};

}  // namespace engine
