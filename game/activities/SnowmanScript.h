// The snowman as a whole: every trigger region of its group reports here, so a head dropped into
// the head region and an arm dropped onto the snowman join the snowball; its touch region keeps
// the ball's size.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/SnowmanArmScript.h"
#include "game/input/IDelegateTrigger.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Joint2D;
}  // namespace engine

namespace game {

class SnowmanHeadScript;

class SnowmanScript : public engine::Component, public ITouchable, public IDelegateTrigger {
public:
    static constexpr const char* HEAD_PLACE_TRIGGER_TAG = "SnowmanHeadPlaceTrigger";

    engine::Ref<engine::Object> snowball;
    std::vector<engine::Ref<engine::Object>> otherSnowmanParts;  // kept for the scene's layout only
    engine::Ref<engine::Joint2D> headJoint;
    engine::Ref<engine::Joint2D> leftArmJoint;
    engine::Ref<engine::Joint2D> rightArmJoint;
    engine::Ref<engine::AudioSource> reactionSound;  // kept for the scene's layout only

    void OnStart() override;
    void Update() override;

    void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) override;

    void OnAttached(SnowmanHeadScript& head);
    void OnAttached(SnowmanArmScript& arm, SnowmanArmScript::ArmSide side);

private:
    engine::Ref<engine::BoxCollider2D> box_;
};

}  // namespace game
