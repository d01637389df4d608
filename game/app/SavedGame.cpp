/*
 * Writes the record as fixed text but reads it through a JSON parser, so text with other spacing
 * or member order still loads, and what ToJson writes reads back as an equal record.
 */
#include "game/app/SavedGame.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"

namespace game {

namespace {
int32_t MemberAsInt32(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return 0;
    // Unsigned values are tested first because the library's is_number_integer accepts them too;
    // read as signed, 18446744073709551615 would become -1 and pass the range check.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v) : 0;
    }
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
                   ? static_cast<int32_t>(v)
                   : 0;
    }
    // Other kinds read as 0, including a number written with a fraction such as 3.0.
    return 0;
}
}  // namespace

std::string SavedGame::ToJson() const {
    return "{\"rewardStarCount\":" + std::to_string(rewardStarCount) +
           ",\"playedGamesCount\":" + std::to_string(playedGamesCount) +
           ",\"watchedVideosCount\":" + std::to_string(watchedVideosCount) + "}";
}

bool SavedGame::FromJson(const std::string& text, SavedGame& out, std::string* error) {
    nlohmann::json doc;
    if (engine::JsonError reason; !engine::ParseJsonText(text, doc, reason)) {
        if (error) *error = "not valid JSON (" + reason.ToString() + ")";
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = std::string("not a JSON object but ") + doc.type_name();
        return false;
    }
    // Reached only once the text is known to be an object, which is what keeps out untouched on
    // failure.
    out.rewardStarCount = MemberAsInt32(doc, "rewardStarCount");
    out.playedGamesCount = MemberAsInt32(doc, "playedGamesCount");
    out.watchedVideosCount = MemberAsInt32(doc, "watchedVideosCount");
    return true;
}

}  // namespace game
