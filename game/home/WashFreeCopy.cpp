/*
 * Keeps a second picture of an object on a canvas of its own and shows it as strongly as the main
 * camera's colour wash calls for. OnStart builds the canvas, and LateUpdate works out the opacity,
 * fades towards it and places the picture over the object in screen pixels. The copy fades out
 * while the completion overlay or a season transition is on. OnDisable hides it at once, and
 * OnDestroy removes the canvas.
 */
#include "game/home/WashFreeCopy.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/app/SceneCompletionManager.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/SeasonChangeManager.h"

namespace game {

float WashFreeCopy::CopyAlpha(float washAlpha, float ownAlpha) {
    // A wash of half kFullAtWash on an object with alpha 0.5 gives 0.5 * 0.5 = 0.25; a wash beyond
    // kFullAtWash adds nothing more.
    return std::clamp(washAlpha / kFullAtWash, 0.0f, 1.0f) * std::clamp(ownAlpha, 0.0f, 1.0f);
}

void WashFreeCopy::OnStart() {
    own_ = GetComponent<engine::SpriteRenderer>();
    completion_ = CameraContainingSceneSetup::GetSceneCompletionManager(world());
    seasons_ = world().FindObjectOfType<SeasonChangeManager>();
    engine::Object* canvas = world().CreateObject(object().name() + " (unwashed)");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = canvasOrder;
    engine::Object* picture = world().CreateObject("Picture", canvas);
    auto* image = picture->AddComponent<engine::CanvasImage>();
    image->sprite = !this->picture.empty() ? this->picture : (own_ ? own_->sprite : std::string());
    image->color = {1, 1, 1, 0};
    canvas_ = canvas;
    image_ = image;
}

bool WashFreeCopy::Covered() const {
    if (auto* c = completion_.get(); c && c->completionOverlay) return true;
    if (auto* s = seasons_.get(); s && s->isTransitioning()) return true;
    return false;
}

void WashFreeCopy::LateUpdate() {
    auto* image = image_.get();
    if (!image) return;
    const engine::Camera* camera = engine::Camera::main(world());
    const auto* post = camera ? camera->GetComponent<engine::PostProcessing>() : nullptr;
    const float wash = post && post->isActiveAndEnabled() && post->colorizeEnabled ? post->colorizeColor.a : 0;
    // A disabled renderer counts as invisible; with no renderer at all the picture counts as fully
    // opaque.
    const float own = own_ ? (own_->isActiveAndEnabled() ? own_->color.a : 0) : 1;
    const float target = camera && !Covered() && object().activeInHierarchy() ? CopyAlpha(wash, own) : 0;
    // A quick fade when the copy steps aside or comes back; the wash itself changes slowly.
    const float step = world().time().unscaledDeltaTime() / kFadeSeconds;
    shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    const float alpha = shown_;
    if (picture.empty() && own_) {
        // The object's own look: its sprite and its tint may change (an armed button).
        image->sprite = own_->sprite;
        image->color = own_->color;
    }
    // Set after the colour copy above, which also brings the renderer's own alpha and would undo
    // the fade.
    image->color.a = alpha;
    if (alpha <= 0) return;

    // The drawn rectangle's centre and size, from world units to screen pixels.
    const engine::Vec3 scale = object().lossyScale();
    engine::Vec2 local = size;
    engine::Vec2 centre{0, 0};
    if (picture.empty() && own_) {
        local = own_->drawSize();
        const engine::Vec2 pivot = own_->drawPivot();
        // A pivot at the bottom middle, (0.5, 0), with a height of 2 puts the centre 1 unit above
        // the origin.
        centre = {(0.5f - pivot.x) * local.x, (0.5f - pivot.y) * local.y};
    }
    const engine::Vec3 origin = object().position();
    const engine::Vec3 at{origin.x + centre.x * scale.x, origin.y + centre.y * scale.y, origin.z};
    const engine::Vec3 screen = camera->WorldToScreenPoint(at);
    // A screen 1080 pixels high with orthographicSize 5 shows 10 units, which makes 108 pixels to
    // a unit.
    const float pixelsPerUnit =
        camera->orthographicSize > 0 ? static_cast<float>(world().screenHeight()) / (2 * camera->orthographicSize) : 0;
    image->object().SetPosition({screen.x, screen.y, 0});
    image->size = {std::abs(local.x * scale.x) * pixelsPerUnit, std::abs(local.y * scale.y) * pixelsPerUnit};
}

void WashFreeCopy::OnDisable() {
    // A hidden icon runs no updates: its copy goes with it.
    shown_ = 0;
    if (auto* image = image_.get()) image->color.a = 0;
}

// The canvas was created without a parent, so it would not go away with this object.
void WashFreeCopy::OnDestroy() {
    if (auto* canvas = canvas_.get()) world().Destroy(canvas);
}

}  // namespace game
