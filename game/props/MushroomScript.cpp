/*
 * Plays a mushroom's appear and tap reactions and keeps its skeleton in the wanted skin. Appear
 * and OnTouchUp each start an animation and pass a shared counter to PlayInTurn, which picks the
 * clip. Update keeps calling UpdateSkinIfNeeded, so a name stored before OnCreate has found the
 * skeleton still takes effect.
 */
#include "game/props/MushroomScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/props/IMushroomListener.h"

namespace game {

void MushroomScript::OnCreate() { skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>(true); }

void MushroomScript::UpdateSkinIfNeeded() {
    engine::SkeletonAnimation* anim = skeletonAnimation.get();
    if (!anim || skinName.empty() || skinName == anim->skinName()) return;
    anim->initialSkin = skinName;
    anim->SetSkin(skinName);
    world().log().Debug("Set mushroom skin to: " + skinName);
}

void MushroomScript::Appear() {
    PlayInTurn(appearSounds, appears, "appearSounds");
    appears += 1;
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) {
        anim->SetAnimation(0, "appear", false);
        // Queued behind the one-shot appear on track 0, so the idle loop starts when it ends.
        anim->AddAnimation(0, "idle", true, 0);
    }
}

void MushroomScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // Track 1 lets the bounce play over whatever track 0 is doing.
    if (engine::SkeletonAnimation* anim = skeletonAnimation.get()) anim->SetAnimation(1, "reaction_bounce", false);
    PlayInTurn(tapSounds, taps, "tapSounds");
    taps += 1;
    IMushroomListener* l = listener.get();
    // The listener is given the parent object, so a mushroom without a parent reports no taps.
    if (l && object().parent()) l->OnMushroomTapped(*object().parent());
}

void MushroomScript::PlayInTurn(const std::vector<std::string>& clips, int turn, const char* what) {
    if (clips.empty()) {
        world().log().Error("MushroomScript on \"" + object().path() + "\": " + what + " is empty");
        return;
    }
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        world().log().Error("MushroomScript on \"" + object().path() + "\" has no audio source");
        return;
    }
    // The turn wraps round: with three clips, turn 4 plays index 4 % 3 = 1. The empty check above
    // keeps this from dividing by zero.
    source->clip = clips[static_cast<size_t>(turn) % clips.size()];
    source->Play();
}

}  // namespace game
