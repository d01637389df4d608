/*
 * Holds typed values in a sorted map and mirrors that map to one JSON file. The constructor loads
 * the file once; after that, reads come from the map alone, and each accepted change goes into the
 * map first and then through Save, which turns the whole map into text. Save writes the text
 * itself, or submits it to the writer thread when background writes are on. A damaged file that
 * Load can neither move nor copy aside clears mayWrite_, which blocks Save for the rest of the
 * store's life.
 */
#include "engine/storage/Settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonFloat.h"
#include "engine/storage/SettingsWriter.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr auto kReplaceInvalid = json::error_handler_t::replace;

// Gives compact one-line text and leaves non-ASCII characters as they are. With the replace
// handler a bad byte becomes U+FFFD instead of throwing, so this can be used on text not yet
// checked.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, kReplaceInvalid);
}

// The library's default dump is strict and throws type_error on a bad sequence, so the dump is
// made only as a test and its text thrown away.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Dumping puts U+FFFD in place of the bad bytes; parsing that text back undoes the quoting and
// escapes.
std::string WithInvalidUtf8Replaced(const std::string& text) {
    return json::parse(Dump(json(text))).get<std::string>();
}

std::string Quoted(const std::string& key) {
    return Dump(json(key));
}

json EntryJson(const std::variant<int, float, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) return json{{"int", *i}};
    if (const float* f = std::get_if<float>(&value)) {
        // JSON has no literal for these, and the library would dump them as null, so they travel
        // as strings that ParseEntry turns back.
        if (std::isnan(*f)) return json{{"float", "nan"}};
        if (std::isinf(*f)) return json{{"float", *f > 0 ? "inf" : "-inf"}};
        return json{{"float", FloatToJsonNumber(*f)}};
    }
    return json{{"string", std::get<std::string>(value)}};
}

// The inverse of EntryJson. out is assigned only when the result is true, and an object with two
// tags, such as {"int":1,"float":2}, is refused.
bool ParseEntry(const json& entry, std::variant<int, float, std::string>& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const std::string& tag = entry.begin().key();
    const json& v = entry.begin().value();
    if (tag == "int") {
        // The parser stores non-negative whole numbers as unsigned. They are range-checked as
        // uint64_t first, because 18446744073709551615 read as int64_t would become -1 and pass
        // the signed check below.
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        if (v.is_number_integer()) {
            int64_t i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
                return false;
            out = static_cast<int>(i);
            return true;
        }
        // A number with a fraction or exponent, even 3.0, is a float to the parser and ends here.
        return false;
    }
    if (tag == "float") {
        if (v.is_number()) {
            float f = 0;
            if (!JsonNumberToFloat(v.get<double>(), &f)) return false;
            out = f;
            return true;
        }
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "nan")
                out = std::numeric_limits<float>::quiet_NaN();
            else if (s == "inf")
                out = std::numeric_limits<float>::infinity();
            else if (s == "-inf")
                out = -std::numeric_limits<float>::infinity();
            else
                return false;
            return true;
        }
        return false;
    }
    if (tag == "string" && v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

Settings::Settings(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) Load();
}

Settings::Type Settings::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::NONE;
    // The index follows the order of the alternatives in Value (int, float, string), so reordering
    // them there means changing these cases.
    switch (it->second.index()) {
        case 0:
            return Type::INT;
        case 1:
            return Type::FLOAT;
        default:
            return Type::STRING;
    }
}

int Settings::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    // get_if gives null for another type, so a stored float 2.5 read through GetInt yields def,
    // not 2.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Settings::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Settings::GetString(const std::string& key, std::string def) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void Settings::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Settings::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void Settings::SetString(const std::string& key, const std::string& value) {
    if (IsValidUtf8(value)) {
        Set(key, value);
        return;
    }
    log_.Error("settings key " + Quoted(key) +
               ": the text is not valid UTF-8; invalid bytes stored as U+FFFD");
    // Storing the repaired text keeps memory equal to what a later load of the file would return.
    Set(key, WithInvalidUtf8Replaced(value));
}

void Settings::Set(const std::string& key, Value value) {
    // A key that cannot be written to the file would come back under another name; refuse it.
    if (!IsValidUtf8(key)) {
        log_.Error("settings key " + Quoted(key) + " is not valid UTF-8; value not stored");
        return;
    }
    values_.insert_or_assign(key, std::move(value));
    Save();
}

void Settings::DeleteKey(const std::string& key) {
    values_.erase(key);
    Save();
}

void Settings::DeleteAll() {
    values_.clear();
    Save();
}

std::string Settings::Serialise() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        // The separator goes before each entry, so no comma trails the last one, which JSON does
        // not allow.
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += Dump(json(key));
        out += ": ";
        out += Dump(EntryJson(value));
    }
    // An empty map gives {} and a newline, all on one line.
    out += values_.empty() ? "}\n" : "\n}\n";
    return out;
}

void Settings::Save() {
    if (file_.empty()) return;  // kept in memory only
    if (!mayWrite_) {
        log_.Error("settings file " + file_.string() +
                   " not saved: the damaged file there could not be kept aside");
        return;
    }
    if (writer_) {
        // Failures of earlier writes are logged here, on the calling thread; a failure of the text
        // submitted next shows at a later Save or Flush.
        ReportWriterErrors();
        // The text is built here, so the writer thread never reads values_.
        writer_->Submit(Serialise());
        return;
    }
    std::string error;
    if (!WriteFileAtomically(file_, Serialise(), &error))
        log_.Error("cannot save settings file " + file_.string() + ": " + error);
}

Settings::~Settings() {
    // Destroying writer_ would still write what is waiting, but its errors would be lost; flushing
    // first gets them logged, so the Log must outlive this object.
    Flush();
}

void Settings::SetBackgroundWrites(bool on) {
    if (on == (writer_ != nullptr) || file_.empty()) return;
    if (on) {
        writer_ = std::make_unique<SettingsWriter>(file_);
    } else {
        Flush();
        writer_.reset();
    }
}

void Settings::Flush() {
    if (!writer_) return;
    writer_->Flush();
    ReportWriterErrors();
}

void Settings::ReportWriterErrors() {
    // TakeErrors empties the writer's list, so each failure is logged once.
    for (const std::string& error : writer_->TakeErrors())
        log_.Error("cannot save settings file " + file_.string() + ": " + error);
}

void Settings::Load() {
    RemoveLeftoverTemporaries(file_);

    // The whole file is unusable: move it aside so it is neither lost nor overwritten, start empty.
    auto setAside = [this](const std::string& problem) {
        std::string error;
        std::filesystem::path kept = KeepBrokenFile(file_, true, &error);
        if (kept.empty()) {
            mayWrite_ = false;
            log_.Error("settings file " + file_.string() + " " + problem + "; it cannot be moved aside (" +
                       error + "), so changes will not be saved this run");
        } else {
            log_.Error("settings file " + file_.string() + " " + problem + "; kept it as " + kept.string() +
                       " and starting with empty settings");
        }
    };

    std::string text;
    std::string error;
    switch (ReadWholeFile(file_, text, &error)) {
        case ReadResult::MISSING:
            // No file yet, as on a first launch, is no error: the store starts empty and may
            // write.
            return;
        case ReadResult::FAILED:
            setAside("cannot be read (" + error + ")");
            return;
        case ReadResult::OK:
            break;
    }

    json doc;
    if (JsonError reason; !ParseJsonText(text, doc, reason)) {
        setAside("cannot be read as JSON at " + reason.ToString());
        return;
    }
    if (!doc.is_object()) {
        setAside(std::string("does not hold a JSON object (found ") + doc.type_name() + ")");
        return;
    }

    bool skipped = false;
    for (const auto& [key, entry] : doc.items()) {
        Value value;
        if (ParseEntry(entry, value)) {
            values_.insert_or_assign(key, std::move(value));
            continue;
        }
        skipped = true;
        std::string found = JsonExcerpt(entry);
        log_.Error("settings file " + file_.string() + ": entry " + Quoted(key) +
                   R"( is not {"int": n}, {"float": x} or {"string": "text"}; skipped (found )" + found +
                   ")");
    }
    if (skipped) {
        // The next write drops the skipped entries; keep the file as it was so they are not lost.
        std::filesystem::path kept = KeepBrokenFile(file_, false, &error);
        if (kept.empty()) {
            // A full disk, say: writing would lose the skipped entries for good.
            mayWrite_ = false;
            log_.Error("settings file " + file_.string() + ": cannot keep a copy (" + error +
                       "), so changes will not be saved this run");
        } else
            log_.Info("Settings: kept a copy of " + file_.string() + " as " + kept.string());
    }
}

}  // namespace engine
