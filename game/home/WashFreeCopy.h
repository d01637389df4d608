// Keeps the way home readable under the evening and night wash: the post-processing tints the
// whole world, so this draws its picture again on a screen canvas (which the wash leaves alone)
// right over its object, as strongly as the wash is on. It follows the object's place, scale and
// alpha, and steps aside while the completion overlay or a season change covers the scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasImage;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SceneCompletionManager;
class SeasonChangeManager;

class WashFreeCopy : public engine::Component {
public:
    // The wash alpha from which the copy is fully shown (the evening's wash is about 0.16).
    static constexpr float kFullAtWash = 0.15f;
    static constexpr float kFadeSeconds = 0.25f;

    // The picture drawn, and its size in the object's units; empty takes the object's own sprite,
    // its tint and the size it is drawn at.
    std::string picture;
    engine::Vec2 size{0, 0};
    // Under the scene's other canvases (the scene change's panel).
    int canvasOrder = -100;

    void OnStart() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The copy's alpha for a wash alpha and the object's own.
    static float CopyAlpha(float washAlpha, float ownAlpha);
    const engine::CanvasImage* image() const { return image_.get(); }

private:
    bool Covered() const;

    engine::Ref<engine::Object> canvas_;
    engine::Ref<engine::CanvasImage> image_;
    engine::Ref<engine::SpriteRenderer> own_;
    engine::Ref<SceneCompletionManager> completion_;
    engine::Ref<SeasonChangeManager> seasons_;
    float shown_ = 0;
};

}  // namespace game
