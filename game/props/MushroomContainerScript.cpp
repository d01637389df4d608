/*
 * Turns a chosen colour into a skin name and hands it to the mushroom found among the children.
 * SetSkin and SetRandomSkin both end in UpdateSkins, which looks the mushroom up afresh, stores
 * the name in it and asks it to apply it. Appear and the listener are passed straight on to the
 * same mushroom.
 */
#include "game/props/MushroomContainerScript.h"

#include "engine/world/World.h"
#include "game/props/MushroomScript.h"

namespace game {

std::string MushroomContainerScript::SkinName(Skin s) {
    switch (s) {
        case Skin::MUSHROOM_BROWN: return "Mushroom01";
        case Skin::MUSHROOM_GREEN: return "Mushroom02";
        case Skin::MUSHROOM_PURPLE: return "Mushroom03";
        // An empty name makes UpdateSkinIfNeeded return early, so the mushroom keeps the skin it
        // has.
        default: return "";
    }
}

void MushroomContainerScript::OnEnable() {
    // The first enable comes before the start, which updates anyway.
    if (internal().started) UpdateSkins();
}

MushroomScript* MushroomContainerScript::Mushroom() const {
    MushroomScript* m = object().GetComponentInChildren<MushroomScript>(true);
    if (!m) world().log().Error("MushroomContainerScript on \"" + object().path() + "\" holds no mushroom");
    return m;
}

void MushroomContainerScript::UpdateSkins() {
    const std::string name = SkinName(skin);
    if (MushroomScript* m = Mushroom()) {
        // The name must be stored first, because UpdateSkinIfNeeded reads it from the mushroom.
        m->SetSkinName(name);
        m->UpdateSkinIfNeeded();
    }
    world().log().Debug("Skin name: " + name);
}

void MushroomContainerScript::SetSkin(Skin s) {
    skin = s;
    UpdateSkins();
}

void MushroomContainerScript::SetRandomSkin() {
    const int drawn = world().random().RangeInt(0, 2);
    world().log().Debug("Random mushroom skin: " + std::to_string(drawn));
    skin = static_cast<Skin>(drawn);
    UpdateSkins();
}

void MushroomContainerScript::Appear() {
    if (MushroomScript* m = Mushroom()) m->Appear();
}

void MushroomContainerScript::SetMushroomListener(IMushroomListener* listener) {
    if (MushroomScript* m = Mushroom()) m->SetMushroomListener(listener);
}

}  // namespace game
