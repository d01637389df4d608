// The rain cloud: a tap makes it rain or stop (its own rain, apart from the world weather).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class WeatherCloudBehavior : public engine::Component, public ITouchable {
public:
    static constexpr float kTapCoolDownSeconds = 2;
    static constexpr float kRainRate = 100;  // particles per second

    engine::Ref<engine::Object> rainEmitter;  // the object of the rain's particle emitter
    engine::Ref<engine::AudioSource> rainSound;
    bool IsRaining() const { return isRaining_; }
    void SetRaining(bool rainEnabled);
    void ToggleRain() { SetRaining(!isRaining_); }
    // True for two seconds after a tap that counted.
    bool IsCoolingDown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    bool isRaining_ = false;
    double coolDownEnds_ = 0;
    RequiredSkeleton skeleton_;
};

}  // namespace game
