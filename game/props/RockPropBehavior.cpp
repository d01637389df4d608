/*
 * Takes a character in by making it a child of the rock and fading it to nothing, and shows it
 * again when the rock is pressed. A press reveals the character but leaves it attached here;
 * RemoveCharacterFromHiding is what gives it back to its former parent and frees the rock for
 * another one. The object and its interface are held in separate references, and OnTouchDown needs
 * both to be alive.
 */
#include "game/props/RockPropBehavior.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/IHideableCharacter.h"

namespace game {

void RockPropBehavior::HideCharacter(IHideableCharacter& character) {
    engine::Object& o = character.GetCharacterObject();
    // Read before SetParent replaces it, since RemoveCharacterFromHiding needs the former parent.
    hiddenCharacterParent = o.parent();
    o.SetParent(&object(), false);
    o.SetLocalPosition({HIDE_X, HIDE_Y, 0});
    character.SetHideSpot(this);
    engine::Tween::AlphaTree(o, 0, 0);
    hiddenCharacter = &o;
    hidden_ = &character;
}

void RockPropBehavior::RemoveCharacterFromHiding(IHideableCharacter&) {
    if (engine::Object* o = hiddenCharacter.get()) o->SetParent(hiddenCharacterParent.get(), true);
    hiddenCharacter = nullptr;
    hiddenCharacterParent = nullptr;
    hidden_ = nullptr;
}

void RockPropBehavior::OnTouchDown() {
    engine::Tween::RotateZ(object(), TILT_DEGREES, TILT_SECONDS);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    engine::Object* o = hiddenCharacter.get();
    IHideableCharacter* character = hidden_.get();
    if (!o || !character) return;
    engine::Tween::AlphaTree(*o, 1, REVEAL_SECONDS);
    character->SetDiscovered();
}

void RockPropBehavior::OnTouchUp(bool) { CancelTouchAnimation(); }

void RockPropBehavior::CancelTouchAnimation() {
    // Drops a tilt still running, such as one let go 0.3 s into its 1 s, so it cannot pull against
    // the return.
    engine::Tween::CancelAll(object());
    engine::Tween::RotateZ(object(), 0, RETURN_SECONDS).SetEase(engine::Ease::SPRING);
}

}  // namespace game
