/*
 * Converts seasons to and from their lower-case names and steps the world through the yearly
 * cycle. SetNextSeason works out the following season and hands it to SetSeason, where the change
 * happens.
 */
#include "game/world/WorldSeason.h"


#include "engine/world/World.h"
#include "game/world/SeasonChangeManager.h"

namespace game {

std::optional<Season> SeasonFromName(const std::string& name) {
    if (name == "spring") return Season::SPRING;
    if (name == "summer") return Season::SUMMER;
    if (name == "fall") return Season::FALL;
    if (name == "winter") return Season::WINTER;
    return std::nullopt;
}

const char* SeasonName(Season season) {
    switch (season) {
        case Season::SPRING: return "spring";
        case Season::FALL: return "fall";
        case Season::WINTER: return "winter";
        // SUMMER lands here too, so a value outside the enum also reads as summer.
        default: return "summer";
    }
}

Season WorldSeason::NextSeason(Season afterSeason) {
    switch (afterSeason) {
        case Season::SPRING:
            return Season::SUMMER;
        case Season::SUMMER:
            return Season::FALL;
        case Season::FALL:
            return Season::WINTER;
        // WINTER wraps round to spring.
        default:
            return Season::SPRING;
    }
}

void WorldSeason::SetSeason(Season newSeason, std::function<void()> completion) {
    // Kept before the overwrite below, as the manager needs both seasons.
    Season from = currentSeason;
    // Objects that read the season during the transition already see the new one.
    currentSeason = newSeason;
    if (auto* manager = world().FindObjectOfType<SeasonChangeManager>()) {
        manager->OnSeasonChanged(from, newSeason, std::move(completion));
    } else if (completion) {
        // Calling an empty std::function would throw, hence the check.
        completion();
    }
}

void WorldSeason::SetNextSeason(std::function<void()> completion) {
    SetSeason(NextSeason(), std::move(completion));
}

}  // namespace game
