// The big apple that the worm eats into: every bite leaves a mark where it was taken, shrinks the
// apple a little and makes it hop; the last bite makes it shrink away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/ICrunchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class LargeRedAppleScript : public engine::Component, public ICrunchable {
public:
    static constexpr float kCoolDownSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kBiteScale = 0.75f;
    static constexpr engine::Vec2 kHopVelocity{0, 50};

    // Scene data.
    engine::Template crunchMaskTemplate;
    engine::Ref<engine::AudioSource> crunchSound;
    engine::Ref<engine::AudioSource> disappearSound;
    bool crunchCoolDown = false;
    int crunches = 0;
    int maxCrunches = 5;

    // A bite at a world point.
    void AddCrunch(engine::Vec2 point) override;
};

}  // namespace game
