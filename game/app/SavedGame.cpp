/*
 * Writes the three counters of the saved record as one line of JSON and reads them back. Reading
 * parses the whole text first and then looks each counter up by name, so one damaged counter still
 * gives a usable number, plus a note of what was wrong with it. Text that does not parse, or is
 * not an object, is refused before the output record is touched.
 */
#include "game/app/SavedGame.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace game {

namespace {

// Clamps before the cast, because casting a double outside the int32_t range is undefined;
// infinities end at a limit too. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Nearest(double v) {
    if (std::isnan(v)) return 0;
    const double rounded = std::round(v);
    if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// The member as a 32-bit integer; what was wrong with it is added to `damage`.
int32_t MemberAsInt32(const nlohmann::json& object, const char* name, std::string& damage) {
    auto it = object.find(name);
    if (it == object.end()) return 0;
    int32_t value = 0;
    // Must be tested before is_number_integer, which is also true for unsigned numbers. A value of
    // 3000000000 does not return here: it becomes 2147483647 and goes on to the damage note.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
        value = std::numeric_limits<int32_t>::max();
    } else if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
        value = v < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    } else if (it->is_number_float()) {
        value = Nearest(it->get<double>());
    } else if (it->is_string()) {
        // A number written as text, as a hand or another program may have put it.
        const std::string& text = it->get_ref<const std::string&>();
        double v = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, v);
        // The whole text must be a finite number: "12.4" gives 12, while "12x" and "" leave 0.
        // Both cases are still noted as damage.
        if (ec == std::errc() && stop == end && std::isfinite(v)) value = Nearest(v);
    }
    damage += (damage.empty() ? "" : ", ") + engine::Format("member \"", name, "\" is ", engine::JsonExcerpt(*it),
                                                            ", not a 32-bit integer (read as ", value, ")");
    return value;
}

}  // namespace

std::string SavedGame::ToJson() const {
    return "{\"rewardStarCount\":" + std::to_string(rewardStarCount) +
           ",\"playedGamesCount\":" + std::to_string(playedGamesCount) +
           ",\"watchedVideosCount\":" + std::to_string(watchedVideosCount) + "}";
}

bool SavedGame::FromJson(const std::string& text, SavedGame& out, std::string* error, std::string* damage) {
    nlohmann::json doc;
    if (engine::JsonError reason; !engine::ParseJsonText(text, doc, reason)) {
        if (error) *error = "not valid JSON (" + reason.ToString() + ")";
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = std::string("not a JSON object but ") + doc.type_name();
        return false;
    }
    std::string found;
    out.rewardStarCount = MemberAsInt32(doc, "rewardStarCount", found);
    out.playedGamesCount = MemberAsInt32(doc, "playedGamesCount", found);
    out.watchedVideosCount = MemberAsInt32(doc, "watchedVideosCount", found);
    if (damage) *damage = std::move(found);
    return true;
}

}  // namespace game
