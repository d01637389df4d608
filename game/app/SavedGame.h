// The saved game record kept as JSON text under "SAVED_GAME_STATE".
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct SavedGame {
    int32_t rewardStarCount = 0;
    int32_t playedGamesCount = 0;
    int32_t watchedVideosCount = 0;

    // What the first launch stores: three stars, nothing played.
    static SavedGame NewRecord() { return {3, 0, 0}; }

    // {"rewardStarCount":3,"playedGamesCount":0,"watchedVideosCount":0}: exactly these members,
    // in this order, no whitespace.
    std::string ToJson() const;
    // Members are matched by name; a missing member, or one that is not a 32-bit integer, reads
    // as 0; other members are ignored. False (with the reason in error) when the text is not a
    // JSON object; out is then untouched.
    static bool FromJson(const std::string& text, SavedGame& out, std::string* error = nullptr);

    bool operator==(const SavedGame&) const = default;
};

}  // namespace game
