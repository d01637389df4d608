/*
 * Puts one of four fixed pictures on the object's sprite according to the world's season, or the
 * summer one when no WorldSeason is found.
 */
#include "game/world/SeasonObservingBackgroundGrass.h"

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

const std::string& SeasonObservingBackgroundGrass::SpritePathFor(Season season) {
    // Indexed by the numeric value of Season, so reordering that enum means reordering these
    // paths.
    static const std::array<std::string, 4> paths = {
        "BackgroundGrass/BackgroundGrassSpring", "BackgroundGrass/BackgroundGrass",
        "BackgroundGrass/BackgroundGrassFall", "BackgroundGrass/BackgroundGrassWinter"};
    auto i = static_cast<size_t>(season);
    // Out-of-range values fall back to entry 1; a negative one wraps to a huge size_t and is
    // caught by the same test.
    return paths[i < paths.size() ? i : 1];
}

void SeasonObservingBackgroundGrass::ShowCurrentSeason() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        world().log().Error("SeasonObservingBackgroundGrass on \"" + object().path() + "\" has no sprite");
        return;
    }
    auto* season = FindService<WorldSeason>(world());
    sprite->sprite = SpritePathFor(season ? season->GetSeason() : Season::SUMMER);
}

}  // namespace game
