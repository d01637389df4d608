// The season tree: looks around, reacts to taps, and moves the world to the next season as the
// reward of the tree friend scene.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class SeasonTreeBehavior : public engine::Component, public ITouchable {
public:
    static constexpr float kAudioDelaySeconds = 6;

    engine::Ref<engine::AudioSource> seasonChangedAudio;

    void OnCreate() override;
    void OnTouchUp(bool countsAsTap) override;
    void PerformSeasonChange(std::function<void()> completion);

private:
    RequiredSkeleton skeleton_;
};

}  // namespace game
