// A tap on the harvest truck toots its horn (a drag drives it instead), at most once a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class TruckHorn : public engine::Component, public ITouchable {
public:
    static constexpr float kCooldownSeconds = 1;

    engine::Ref<engine::AudioSource> horn;

    void OnTouchUp(bool countsAsTap) override;

private:
    double lastToot_ = -1e9;
};

}  // namespace game
