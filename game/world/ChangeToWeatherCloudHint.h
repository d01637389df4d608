// A hint bubble that pops up, waits for a tap, turns the world weather to rain and shrinks away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class ChangeToWeatherCloudHint : public engine::Component, public ITouchable {
public:
    enum class State { HIDDEN = 0, APPEARING = 1, VISIBLE = 2, ACTION = 3, DISAPPEARING = 4 };

    engine::Ref<engine::AudioSource> tapSound;
    State state = State::HIDDEN;

    void OnStart() override;
    void Appear();
    void Disappear();
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
