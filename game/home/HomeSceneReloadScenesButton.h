// The button in the lower right corner of the home scene's view that swaps the shown scene icons
// for three others.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class HomeSceneReloadScenesButton : public engine::Component, public ITouchable {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnReloadScenesRequest() = 0;
    };

    static constexpr float kTapCooldownSeconds = 1.0f;
    static constexpr float kPunchSeconds = 0.3f;
    static constexpr float kPunchScale = 0.7f;
    // Distance from the view's edges, world units.
    static constexpr float kMargin = 1.0f;

    engine::Ref<IListener> listener;
    // The sprite's size as measured at creation (world units) and the scale it had then.
    engine::Vec2 measuredSize;
    engine::Vec2 initialScale{1, 1};
    bool tapCooldown = false;

    void OnCreate() override;
    // Rides on the main camera from here on.
    void OnStart() override;
    void Update() override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
