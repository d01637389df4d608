// The world's current season; changes are played by the scene's SeasonChangeManager, if any.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

enum class Season { SPRING = 0, SUMMER = 1, FALL = 2, WINTER = 3 };

// "spring", "summer", "fall", "winter" (also the names of the season skins of skeletons); nothing
// for another word.
std::optional<Season> SeasonFromName(const std::string& name);
// The season's name as SeasonFromName reads it.
const char* SeasonName(Season season);

class WorldSeason : public engine::Component {
public:
    using Season = game::Season;

    Season GetSeason() const { return currentSeason; }
    // No transition and no notices.
    void SetInitialSeason(Season season) { currentSeason = season; }
    // The season changes at once; a SeasonChangeManager in the loaded scene plays the
    // transition and then calls completion, otherwise completion runs now. The same season
    // again still plays.
    void SetSeason(Season newSeason, std::function<void()> completion = {});
    void SetNextSeason(std::function<void()> completion = {});
    Season NextSeason() const { return NextSeason(currentSeason); }
    static Season NextSeason(Season afterSeason);

    Season currentSeason = Season::SPRING;
};

}  // namespace game
