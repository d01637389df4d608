// The reward stars the child holds, shown on the home scene as a cluster of gently bobbing stars
// that drop in one after another.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EarnedStarsContainer : public engine::Component {
public:
    static constexpr const char* kStarSortingLayer = "Overlay";
    static constexpr int kFirstSortingOrder = 1000;
    static constexpr float kDropHeight = 8;
    static constexpr float kAppearDelaySeconds = 0.5f;
    static constexpr float kDropSeconds = 1.0f;
    static constexpr float kDropStaggerSeconds = 0.2f;

    // Scene data: the star picture.
    std::string starSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> starObjects;

    // Makes one star object per held star, 8 units above its resting place.
    void ResetContents();
    // Drops the stars into place and sets them bobbing.
    void Appear();

    void OnStart() override;
};

}  // namespace game
