// The reward star on the completion overlay: hidden until it appears, then it drops in with a
// spin and grows, its glow and plus sign growing in behind it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class YouGotAStarObject : public engine::Component {
public:
    static constexpr float kDropHeight = 5;
    static constexpr float kStarFadeSeconds = 0.2f;
    static constexpr float kDecorFadeSeconds = 0.3f;
    static constexpr float kDropSeconds = 0.66f;
    static constexpr float kSpinDegrees = 720;
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kGlowDelaySeconds = 0.2f;
    static constexpr float kGlowGrowSeconds = 0.3f;
    static constexpr float kPlusDelaySeconds = 0.6f;
    static constexpr float kPlusGrowSeconds = 0.1f;
    static constexpr float kCompletionSeconds = 1.0f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<engine::SpriteRenderer> plus;

    engine::Vec3 restScale{1, 1, 1};

    // completion runs 1 s after the appearance begins.
    void Appear(std::function<void()> completion);

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
