/*
 * Turns the text of a script into a list of timed entries, or into one message that says where the
 * text is wrong. ParseScript parses the JSON, lets EntryLines scan the same text again for the
 * line each entry starts on, then looks up each entry's word in the Kinds table and has an
 * EntryReader fill in its fields. A running time cursor gives a time to entries that state none,
 * and the list is sorted by time at the end. The first error ends the parse, so a caller gets a
 * complete script or nothing.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/data/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;

// What one "do" or "probe" word stands for. The probe flag keeps the two vocabularies apart
// although they share one table, and the key set is what Read checks an entry's keys against.
struct KindInfo {
    ScriptEntry::Kind kind;
    bool probe;
    std::set<std::string> keys;  // allowed besides "at" and "do"/"probe"
};

const std::map<std::string, KindInfo>& Kinds() {
    using K = ScriptEntry::Kind;
    // A new word needs a row here, a case in EntryReader::Read if it takes keys, and handling in
    // ScriptRunner. The map is built on first use and is never changed afterwards, so references
    // into it stay valid.
    static const std::map<std::string, KindInfo> kinds = {
        {"tap", {K::TAP, false, {"screen", "world"}}},
        {"press", {K::PRESS, false, {"screen", "world", "seconds"}}},
        {"drag", {K::DRAG, false, {"from", "to", "space", "seconds"}}},
        {"swipe", {K::SWIPE, false, {"from", "to", "space", "seconds", "fast"}}},
        {"setSetting", {K::SET_SETTING, false, {"key", "int", "float", "string"}}},
        {"wait", {K::WAIT, false, {"seconds"}}},
        {"screenshot", {K::SCREENSHOT, false, {"file"}}},
        {"quit", {K::QUIT, false, {}}},
        {"scene", {K::PROBE_SCENE, true, {}}},
        {"setting", {K::PROBE_SETTING, true, {"key"}}},
        {"object", {K::PROBE_OBJECT, true, {"object"}}},
        {"field", {K::PROBE_FIELD, true, {"object", "component", "field"}}},
        {"inputEnabled", {K::PROBE_INPUT_ENABLED, true, {}}},
        {"time", {K::PROBE_TIME, true, {}}},
    };
    return kinds;
}

// The line on which each element of the top-level list starts, skipping strings and comments.
std::vector<int> EntryLines(const std::string& text) {
    // The parsed JSON carries no positions, hence this second pass over the raw text. It counts on
    // text that already parsed, so brackets and quotes balance. For "[", a newline, "{},", a
    // newline and "{}" it gives 2 and 3.
    std::vector<int> lines;
    int depth = 0, line = 1;
    bool inString = false;
    bool expectElement = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The inner loop stopped on the newline, and the outer ++i steps past it, so it has to
            // be counted here.
            if (i < text.size()) ++line;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            // i is on the '*' of the closing pair. This moves it to the '/', and the loop's own
            // ++i then leaves the comment.
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // The first character that is neither blank nor comment after the opening '[' or a
        // top-level comma starts an element. This must come before the depth changes below, since
        // an element's own '{' raises depth to 2.
        if (depth == 1 && expectElement) {
            lines.push_back(line);
            expectElement = false;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            ++depth;
            if (depth == 1 && c == '[') expectElement = true;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectElement = true;
        }
    }
    return lines;
}

// Fills one ScriptEntry from its JSON object. Each reading method returns false through Fail,
// which stores the reason without any position; ParseScript puts the file, line and entry in
// front. After a failure the entry may be half filled and must be dropped.
struct EntryReader {
    const json& j;
    ScriptEntry& e;
    std::string error;

    bool Fail(const std::string& message) {
        error = message;
        return false;
    }

    bool Number(const char* key, double& out, bool required, double minimum) {
        auto it = j.find(key);
        // A missing optional key leaves out untouched, so the default the caller stored there
        // beforehand stands. That is how a press without "seconds" keeps its 1.
        if (it == j.end()) return required ? Fail(std::string("needs \"") + key + "\"") : true;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return Fail(std::string("\"") + key + "\" must be a number");
        out = it->get<double>();
        if (out < minimum)
            return Fail(std::string("\"") + key + "\" must not be below " + std::to_string(int(minimum)));
        return true;
    }

    bool String(const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return Fail(std::string("needs \"") + key + "\"");
        if (!it->is_string() || it->get<std::string>().empty())
            return Fail(std::string("\"") + key + "\" must be a non-empty string");
        out = it->get<std::string>();
        return true;
    }

    bool Pair(const json& v, const std::string& what, Vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
            return Fail("\"" + what + "\" must be [x, y]");
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    // "screen": [x, y] or "world": [x, y]
    bool OnePoint(ScriptPoint& out) {
        bool s = j.contains("screen"), w = j.contains("world");
        // Equal flags mean that both keys are there or neither is; both cases are refused, so no
        // key silently wins over the other.
        if (s == w) return Fail("needs one of \"screen\": [x, y] or \"world\": [x, y]");
        out.world = w;
        return Pair(j.at(w ? "world" : "screen"), w ? "world" : "screen", out.value);
    }

    // "from": [x, y], "to": [x, y], "space": "screen" | "world"
    bool TwoPoints() {
        if (!j.contains("from") || !j.contains("to"))
            return Fail("needs \"from\": [x, y] and \"to\": [x, y]");
        // One space holds for both ends of the movement, and without "space" the points are screen
        // pixels.
        bool world = false;
        if (auto it = j.find("space"); it != j.end()) {
            if (*it == "world")
                world = true;
            else if (*it != "screen")
                return Fail("\"space\" must be \"screen\" or \"world\"");
        }
        e.from.world = e.to.world = world;
        return Pair(j.at("from"), "from", e.from.value) && Pair(j.at("to"), "to", e.to.value);
    }

    bool SettingValue() {
        int given = int(j.contains("int")) + int(j.contains("float")) + int(j.contains("string"));
        // Counting first means the final else below can rely on "string" being present.
        if (given != 1) return Fail("needs exactly one of \"int\", \"float\" or \"string\"");
        if (auto it = j.find("int"); it != j.end()) {
            // Unsigned values are checked as unsigned: read as int64_t, 2^64 - 1 would pass as -1.
            const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t{INT_MAX}
                              : it->is_number_integer()
                                  ? it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX
                                  : false;
            // 2147483647 passes, while 2147483648 and 1.5 are refused, so the cast below cannot
            // lose anything.
            if (!fits) return Fail("\"int\" must be a whole number that fits 32 bits");
            e.valueType = ScriptEntry::ValueType::INT;
            e.intValue = static_cast<int>(it->get<int64_t>());
        } else if (auto f = j.find("float"); f != j.end()) {
            if (!f->is_number() || !std::isfinite(f->get<double>()))
                return Fail("\"float\" must be a number");
            e.valueType = ScriptEntry::ValueType::FLOAT;
            e.floatValue = f->get<float>();
        } else {
            auto s = j.find("string");
            // Unlike the names read through String(), a setting's text may be empty.
            if (!s->is_string()) return Fail("\"string\" must be a string");
            e.valueType = ScriptEntry::ValueType::STRING;
            e.stringValue = s->get<std::string>();
        }
        return true;
    }

    bool Read(const KindInfo& info) {
        using K = ScriptEntry::Kind;
        // Unknown keys are refused before anything is read. A misspelt "secnds" would otherwise go
        // unnoticed and the default length would be used.
        for (auto& [k, v] : j.items()) {
            (void)v;
            if (k == "at" || k == (info.probe ? "probe" : "do")) continue;
            if (!info.keys.count(k)) return Fail("unknown key \"" + k + "\"");
        }
        switch (e.kind) {
            case K::TAP:
                return OnePoint(e.from);
            case K::PRESS:
                // Defaults have to be stored before Number() runs, because it only overwrites them
                // when the key is present.
                e.seconds = 1;
                return OnePoint(e.from) && Number("seconds", e.seconds, false, 0);
            case K::DRAG:
                e.seconds = 0.5;
                return TwoPoints() && Number("seconds", e.seconds, false, 0);
            case K::SWIPE: {
                bool fast = false;
                if (auto it = j.find("fast"); it != j.end()) {
                    if (!it->is_boolean()) return Fail("\"fast\" must be true or false");
                    fast = it->get<bool>();
                }
                // A fast swipe jumps to its end in the frame after the touch goes down.
                e.seconds = fast ? 0 : 0.25;
                // An explicit "seconds" wins over "fast": with "fast": true and "seconds": 1 the
                // swipe takes one second.
                return TwoPoints() && Number("seconds", e.seconds, false, 0);
            }
            case K::SET_SETTING:
                return String("key", e.key) && SettingValue();
            case K::WAIT:
                return Number("seconds", e.seconds, true, 0);
            case K::SCREENSHOT:
                return String("file", e.file);
            case K::PROBE_SETTING:
                return String("key", e.key);
            case K::PROBE_OBJECT:
                return String("object", e.object);
            case K::PROBE_FIELD:
                return String("object", e.object) && String("component", e.component) &&
                       String("field", e.field);
            // Quit and the scene, inputEnabled and time probes take no keys of their own, so the
            // key check above was all they needed.
            default:
                return true;
        }
    }
};

}  // namespace

std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error) {
    json root;
    if (JsonError e; !ParseJsonText(text, root, e, /*allowComments=*/true)) {
        error = file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) +
                ": not valid JSON: " + e.reason;
        return std::nullopt;
    }
    if (!root.is_array()) {
        error = file + ": a script is a JSON list of entries, [ {...}, ... ]";
        return std::nullopt;
    }

    std::vector<int> lines = EntryLines(text);
    Script script;
    script.file = file;
    // The time given to an entry without "at". It follows file order, not sorted order: after
    // entries at 5 and then 1, the next one without "at" runs at 1.
    double cursor = 0;
    for (size_t i = 0; i < root.size(); ++i) {
        const json& j = root[i];
        ScriptEntry e;
        e.index = static_cast<int>(i);
        e.line = i < lines.size() ? lines[i] : 0;
        std::string place = file + ":" + std::to_string(e.line) + ": entry " + std::to_string(i + 1);
        if (!j.is_object()) {
            error = place + ": an entry is an object, {\"at\": 1, \"do\": \"tap\", ...}";
            return std::nullopt;
        }
        bool isAction = j.contains("do"), isProbe = j.contains("probe");
        // Both words at once are refused as well as neither, so from here on exactly one of them
        // is present.
        if (isAction == isProbe) {
            error = place + ": needs either \"do\" (an action) or \"probe\"";
            return std::nullopt;
        }
        const json& word = j.at(isAction ? "do" : "probe");
        auto& kinds = Kinds();
        auto it = word.is_string() ? kinds.find(word.get<std::string>()) : kinds.end();
        // The second test catches a word of the other vocabulary, such as {"do": "scene"}. The
        // message then lists only the words that fit the key used, in the map's alphabetical
        // order.
        if (it == kinds.end() || it->second.probe != isProbe) {
            std::string known;
            for (auto& [name, info] : kinds)
                if (info.probe == isProbe) known += (known.empty() ? "" : ", ") + name;
            error = place + ": unknown " + (isAction ? "action " : "probe ") + JsonExcerpt(word) +
                    " (known: " + known + ")";
            return std::nullopt;
        }
        e.kind = it->second.kind;
        e.name = it->first;
        place += " (\"" + e.name + "\")";

        EntryReader reader{j, e, {}};
        // Preset to the cursor, which stays in place when the entry has no "at".
        double at = cursor;
        if (!reader.Number("at", at, false, 0) || !reader.Read(it->second)) {
            error = place + ": " + reader.error;
            return std::nullopt;
        }
        // A wait is stored at its end, which also moves the cursor. After an entry at 1, a wait of
        // 2 gets 3, and a following probe without "at" runs at 3 too.
        if (e.kind == ScriptEntry::Kind::WAIT) at += e.seconds;
        e.at = at;
        cursor = at;
        script.entries.push_back(std::move(e));
    }
    // ScriptRunner walks the list front to back and stops at the first entry not yet due, so it
    // must be in time order. The sort has to be stable: entries with equal times keep their file
    // order, and a tap written before a probe at the same time still runs first.
    std::stable_sort(script.entries.begin(), script.entries.end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.at < b.at; });
    return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
    // Binary mode passes the bytes on as they are; EntryLines treats '\r' as blank, so Windows
    // line endings do not disturb the line count.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), file.string(), error);
}

}  // namespace engine
