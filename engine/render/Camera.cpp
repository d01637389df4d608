/*
 * Converts points between screen pixels, the 0..1 viewport and the world for a view centred on the
 * object's position. Screen-to-world conversions and their reverse pass through viewport space, so
 * the world scale is applied in just one pair of methods.
 */
#include "engine/render/Camera.h"

#include "engine/core/ObjectWorld.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main(ObjectWorld& world) {
    return world.service<RenderSystem>().MainCamera();
}

void Camera::OnCreate() {
    service<RenderSystem>().Register(*this);
}
void Camera::OnEnable() {
    service<RenderSystem>().Register(*this);
}

int Camera::pixelWidth() const {
    return objectWorld().screenWidth();
}
int Camera::pixelHeight() const {
    return objectWorld().screenHeight();
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A screen without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = object().position();
    // With orthographicSize 5 and aspect 2, halfWidth() is 10, so viewport x 0.75 lands 0.25 * 2 *
    // 10 = 5 units right of the camera.
    return {c.x + (v.x - 0.5f) * 2 * halfWidth(), c.y + (v.y - 0.5f) * 2 * orthographicSize, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = object().position();
    float hw = halfWidth();
    // A view with no extent maps every point to the middle, 0.5, instead of dividing by zero.
    return {hw > 0 ? (w.x - c.x) / (2 * hw) + 0.5f : 0.5f,
            orthographicSize > 0 ? (w.y - c.y) / (2 * orthographicSize) + 0.5f : 0.5f, w.z - c.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {w > 0 ? s.x / w : 0.5f, h > 0 ? s.y / h : 0.5f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Rect Camera::visibleRect() const {
    Vec3 c = object().position();
    float hw = halfWidth();
    return {c.x - hw, c.y - orthographicSize, 2 * hw, 2 * orthographicSize};
}

}  // namespace engine
