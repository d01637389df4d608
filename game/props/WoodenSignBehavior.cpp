/*
 * Handles a sign that invites a tap and then leads to the home scene. OnStart attaches the bubble
 * and sets its tap-me sprite; a counted tap clears that sprite, starts the reaction and asks the
 * scene change manager for the change.
 */
#include "game/props/WoodenSignBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/app/SceneChangeManager.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/util/FindService.h"

namespace game {

namespace {
MoodIndicatorScript* BubbleOf(engine::Object* bubble) {
    return bubble ? bubble->GetComponent<MoodIndicatorScript>() : nullptr;
}
}  // namespace

void WoodenSignBehavior::OnStart() {
    engine::Object* bubble = indicatorBubble.get();
    // The bubble is optional: without one the sign still answers taps.
    if (!bubble) return;
    bubble->SetParent(&object());
    if (MoodIndicatorScript* indicator = BubbleOf(bubble)) indicator->SetSprite(Mood::SpriteType::TAP_ME, -1);
}

void WoodenSignBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (MoodIndicatorScript* indicator = BubbleOf(indicatorBubble.get())) indicator->SetSprite(Mood::SpriteType::NONE, 5);
    // Animation and sound are each skipped when absent, and the scene change is requested without
    // waiting for either.
    if (auto* anim = GetComponent<engine::SkeletonAnimation>()) anim->SetAnimation(1, "reaction_bounce", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (SceneChangeManager* manager = FindService<SceneChangeManager>(world()))
        manager->ChangeSceneAnimated(HOME_SCENE);
    else
        world().log().Error("WoodenSignBehavior on \"" + object().path() + "\": no scene change manager");
}

}  // namespace game
