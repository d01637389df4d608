// Grows an object from nothing with a spring after a delay, with an optional sound.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AppearEffectScript : public engine::Component {
public:
    float appearDelay = 0;
    float appearDuration = 0.3f;
    std::string appearSound;  // clip resource path; empty for none
    float appearSoundVolume = 1;
    engine::Vec2 initialScale{1, 1};

    void OnCreate() override;
    void OnStart() override;

private:
    void Appear();
    engine::Routine AppearAfter(float seconds);
};

}  // namespace game
