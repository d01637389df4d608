// The cage of the shy fly scene: a shy fly dragged into its opening is caught, slips through the
// bars and is held near the middle; the fourth caught fly completes the scene. The cage itself
// can be dragged about, and rights itself while it is carried; thrown out of the scene, it comes
// back to its start with its flies.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/input/IDraggableRigidBodyListener.h"
#include "game/input/IStayInPlayListener.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody2D;
}  // namespace engine

namespace game {

class FingerGuide;

class CageScript : public engine::Component, public IDraggableRigidBodyListener, public IStayInPlayListener {
public:
    static constexpr const char* SHY_FLY_TAG = "ShyFly";
    static constexpr float REORIENT_EVERY_SECONDS = 2;
    static constexpr float REORIENT_SECONDS = 0.3f;
    // A caught fly further out than this share of the inner half-width is pulled back hard.
    static constexpr float KEEP_INSIDE_SHARE = 0.8f;
    static constexpr float STRONG_PULL = 5;
    static constexpr float ALL_CAPTURED_SOUND_DELAY = 1;
    static constexpr float COMPLETION_DELAY = 3;

    engine::Ref<engine::Collider> boxCollider;
    engine::Ref<engine::Collider> keepInsideCollider;
    engine::Ref<engine::Object> entryTrigger;
    engine::Template floatingIndicatorTemplate;
    engine::Ref<engine::AudioSource> shyflyCapturedSound, allCapturedSound;
    int shyFlyCountToWin = 4;
    // Shows how a fly comes out from under a rock and into the cage; stops with the first catch.
    engine::Ref<FingerGuide> fingerGuide;
    std::vector<engine::Ref<engine::Rigidbody2D>> capturedShyFlies;

    void UpdateCapturedShyFlies();
    void ReorientCage();
    void OnSceneFinished();

    void OnStart() override;
    void Update() override { UpdateCapturedShyFlies(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;
    // Thrown out and put back: the caught flies come along.
    void OnBroughtBack(StayInPlay& keeper, engine::Vec2 shift) override;

private:
    engine::Rigidbody2D* Body() const;
    bool IsCaptured(const engine::Rigidbody2D& body) const;
    void ShowCount(int count);
};

}  // namespace game
