#include "game/props/WoodenSignBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/app/Global.h"
#include "game/app/SceneChangeManager.h"

namespace game {

void WoodenSignBehavior::OnStart() {
    if (engine::Object* bubble = indicatorBubble.get()) bubble->SetParent(&object());
}

void WoodenSignBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* anim = GetComponent<engine::SkeletonAnimation>()) anim->SetAnimation(1, "reaction_bounce", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (SceneChangeManager* manager = Global::sceneChangeManager.get())
        manager->ChangeSceneAnimated(HOME_SCENE);
    else
        world().log().Error("WoodenSignBehavior on \"" + object().path() + "\": no scene change manager");
}

}  // namespace game
