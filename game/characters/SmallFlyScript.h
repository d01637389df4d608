// A small fly that buzzes when it shows up, answers taps and can be eaten once, telling its
// listener (the game that spawned it) of both.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ISmallFlyListener.h"
#include "game/input/ITouchable.h"

namespace game {

class SmallFlyScript : public engine::Component, public ITouchable {
public:
    // Eaten, it is gone into the fish at once.
    static constexpr float kEatenShrinkSeconds = 0.2f;

    std::string shortBuzzSound, tappedSound, eatenSound;  // clip resource paths
    engine::Ref<ISmallFlyListener> listener;              // may be empty
    bool IsEaten = false;

    void OnAppear();
    void OnEaten();
    void OnTouchUp(bool countsAsTap) override;

private:
    void PlaySound(const std::string& clip, float volume);
};

}  // namespace game
