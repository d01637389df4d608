#include "game/props/SeasonalSkin.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

void SeasonalSkin::OnStart() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    if (!anim || !anim->data()) return;
    WorldSeason* season = FindService<WorldSeason>(world());
    const char* skin = SeasonName(season ? season->GetSeason() : Season::SUMMER);
    // A prop drawn the same all year carries no season skins.
    if (anim->data()->skins().size() > 1 && anim->data()->FindSkin(skin)) anim->SetSkin(skin);
}

}  // namespace game
