// An empty place of a constellation: a dragged star let go over it snaps in; a tap on it bounces
// the nearest loose star.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class Joint2D;
}  // namespace engine

namespace game {

class IStarSlotListener;
class StarPropScript;

class StarSlotScript : public engine::Component, public ITouchable {
public:
    static constexpr float TAP_COOLDOWN_SECONDS = 2;

    engine::Ref<IStarSlotListener> listener;
    int orderNumber = 0;
    engine::Ref<engine::AudioSource> readyToAttachSound;
    engine::Ref<engine::AudioSource> attachedSound;
    engine::Ref<StarPropScript> attachedStarProp;
    engine::Vec2 originalScale;
    bool tapCooldown = false;

    bool IsAttached() const;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTouchUp(bool countsAsTap) override;

    // Bursts the star it holds, and itself with it; an empty slot stays.
    void Explode();

private:
    bool OfferSnapIn(StarPropScript& star);
};

}  // namespace game
