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
    // Members are matched by name; a missing member reads as 0 and other members are ignored.
    // A member that is not a 32-bit integer is damage: it reads as the nearest one (a number in a
    // string as that number, a fraction rounded, a number beyond 32 bits as the limit it passed,
    // anything else as 0), and *damage (if given) says which and how; it is empty for a sound
    // record. False (with the reason in error) when the text is not a JSON object; out is then
    // untouched.
    static bool FromJson(const std::string& text, SavedGame& out, std::string* error = nullptr,
                         std::string* damage = nullptr);

    bool operator==(const SavedGame&) const = default;
};

}  // namespace game
