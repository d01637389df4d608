/*
 * Picks one of four sprite paths by the world's season and puts it on the object's sprite
 * renderer, once, at start.
 */
#include "game/props/SeasonalSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

const std::string& SeasonalSprite::SpriteFor(Season season) const {
    switch (season) {
        case Season::SPRING: return springSprite;
        case Season::FALL: return fallSprite;
        case Season::WINTER: return winterSprite;
        // Covers SUMMER and also any value without a case, so a reference is returned on every
        // path.
        default: return summerSprite;
    }
}

void SeasonalSprite::OnStart() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    WorldSeason* season = FindService<WorldSeason>(world());
    // Without a season service the sprite stays as it is, unlike SeasonalSkin, which falls back to
    // summer.
    if (!renderer || !season) return;
    if (const std::string& sprite = SpriteFor(season->GetSeason()); !sprite.empty()) renderer->sprite = sprite;
}

}  // namespace game
