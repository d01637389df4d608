// A mushroom that pops out of the ground with a sound and bounces when tapped; its skeleton's
// skin picks its colours, and a listener hears its taps. The sounds take turns across every
// mushroom of the run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/props/IMushroomListener.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {


class MushroomScript : public engine::Component, public ITouchable {
public:
    std::vector<std::string> appearSounds, tapSounds;
    // Shared by every mushroom and never reset, so the sounds go on turning across scene visits.
    static inline int appears = 0;
    static inline int taps = 0;
    std::string skinName;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<IMushroomListener> listener;

    void SetSkinName(const std::string& name) { skinName = name; }
    void SetMushroomListener(IMushroomListener* l) { listener = l; }
    void UpdateSkinIfNeeded();
    void Appear();

    void OnCreate() override;
    void Update() override { UpdateSkinIfNeeded(); }
    void OnTouchUp(bool countsAsTap) override;

private:
    // Puts the clip at turn's place in the list on the audio source and plays it; an empty list
    // logs and skips the sound.
    void PlayInTurn(const std::vector<std::string>& clips, int turn, const char* what);
};

}  // namespace game
