// One of the snowman's stick arms: a physics object the child drags onto the snowball, where it
// joins the joint of its own side.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Joint2D;
}  // namespace engine

namespace game {

class SnowmanArmScript : public engine::Component {
public:
    enum class ArmSide { LEFT_ARM = 0, RIGHT_ARM = 1 };

    static constexpr const char* TAG = "SnowmanArm";

    std::function<void(SnowmanArmScript&, ArmSide)> onAttachedListener;  // never set
    ArmSide armSide = ArmSide::LEFT_ARM;
    engine::Ref<engine::AudioSource> prepareToAttachSound;
    engine::Ref<engine::AudioSource> attachSound;
    bool IsAttached = false;

    void OnAttachedToJoint(engine::Joint2D& joint);
    // An attached arm stops bumping into whatever it touches once.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
