/*
 * Holds named float settings in memory and mirrors them to a JSON cache file when there is one.
 * Values arrive from the cache at construction, as a whole new set, from an override file or one
 * at a time, and are clamped to the key's range if it has one. Apply and SetFloat end in Updated,
 * which writes the cache and then calls the listeners. SetRange also clamps a value already held,
 * so ranges may be set after values are loaded.
 */
#include "engine/storage/RemoteSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonFloat.h"

namespace engine {

namespace {

using json = nlohmann::json;

// The replace handler puts a substitute character for invalid UTF-8, where dump's default would
// throw; a key with bad bytes can thus still be logged and saved.
std::string DumpText(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

RemoteSettings::RemoteSettings(std::filesystem::path cacheFile, Log& log)
    : cacheFile_(std::move(cacheFile)), log_(log) {
    if (cacheFile_.empty()) return;  // no data folder: values live in memory only
    RemoveLeftoverTemporaries(cacheFile_);
    Values cached;
    // No SetRange call can have come before this, so cached values go in unclamped until one does.
    if (ReadValuesFile(cacheFile_, cached)) values_ = std::move(cached);
}

float RemoteSettings::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    // The default is returned as given, even when it lies outside the key's range.
    return it == values_.end() ? def : it->second;
}

float RemoteSettings::InRange(const std::string& key, float value, const std::string& where) const {
    auto it = ranges_.find(key);
    // NaN differs from itself, so without this exit the comparison below would report it as
    // clamped.
    if (it == ranges_.end() || std::isnan(value)) return value;
    const auto [lo, hi] = it->second;
    const float clamped = std::clamp(value, lo, hi);
    if (clamped != value)
        log_.Error(where + "remote setting " + DumpText(json(key)) + " is " + DumpText(json(FloatToJsonNumber(value))) +
                   ", outside " + DumpText(json(FloatToJsonNumber(lo))) + " to " + DumpText(json(FloatToJsonNumber(hi))) +
                   "; clamped to " + DumpText(json(FloatToJsonNumber(clamped))));
    return clamped;
}

void RemoteSettings::SetRange(const std::string& key, float lo, float hi) {
    // Bounds may come in either order: 5 and 1 are stored as 1 to 5, since std::clamp needs the
    // lower one first.
    ranges_.insert_or_assign(key, std::pair{std::min(lo, hi), std::max(lo, hi)});
    auto it = values_.find(key);
    if (it == values_.end()) return;
    const float clamped = InRange(key, it->second, cacheFile_.empty() ? "" : cacheFile_.string() + ": ");
    if (clamped == it->second) return;
    it->second = clamped;
    // Only the cache is rewritten here; listeners are not called for a value clamped by a new
    // range.
    WriteCache();
}

void RemoteSettings::Apply(const Values& values) {
    // The new set replaces the old one whole: a key absent from it, or skipped below, falls back
    // to GetFloat's default.
    values_.clear();
    for (const auto& [key, value] : values) {
        if (std::isfinite(value))
            values_.emplace(key, InRange(key, value, ""));
        else
            log_.Error("remote setting " + DumpText(json(key)) + " is not a finite number; skipped");
    }
    Updated();
}

bool RemoteSettings::LoadOverride(const std::filesystem::path& file) {
    // Reading into a separate map leaves the current values alone when the file fails as a whole.
    // Values are clamped while being read, with the file's name in the log, so the second clamp in
    // Apply finds them in range and logs nothing more.
    Values fresh;
    if (!ReadValuesFile(file, fresh)) {
        log_.Error("remote settings file " + file.string() + " not applied; keeping the last known values");
        return false;
    }
    Apply(fresh);
    return true;
}

void RemoteSettings::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log_.Error("remote setting " + DumpText(json(key)) + " is not a finite number; not changed");
        return;
    }
    values_.insert_or_assign(key, InRange(key, value, ""));
    Updated();
}

int RemoteSettings::AddUpdatedListener(std::function<void()> listener) {
    // Ids only count up, so removing an old id again cannot hit a later listener.
    int id = nextListenerId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void RemoteSettings::RemoveUpdatedListener(int id) {
    listeners_.erase(id);
}

bool RemoteSettings::ReadValuesFile(const std::filesystem::path& file, Values& out) const {
    std::string text;
    std::string error;
    switch (ReadWholeFile(file, text, &error)) {
        case ReadResult::MISSING:
            // No cache yet is the normal first run; a missing override is the tester's mistake.
            if (file != cacheFile_) log_.Error("remote settings file " + file.string() + " does not exist");
            return false;
        case ReadResult::FAILED:
            // A file that cannot be read stays where it is; only one whose contents are broken is
            // moved aside.
            log_.Error("remote settings: " + error);
            return false;
        case ReadResult::OK:
            break;
    }
    // A broken cache would fail the same way at every launch: it is moved aside, never overwritten.
    auto broken = [&](const std::string& problem) {
        std::string line = "remote settings file " + file.string() + " " + problem;
        if (file == cacheFile_) {
            std::string why;
            std::filesystem::path kept = KeepBrokenFile(file, true, &why);
            line +=
                kept.empty() ? "; it cannot be moved aside (" + why + ")" : "; kept it as " + kept.string();
        }
        log_.Error(line);
        return false;
    };
    json doc;
    if (JsonError reason; !ParseJsonText(text, doc, reason))
        return broken("cannot be read as JSON at " + reason.ToString());
    if (!doc.is_object())
        return broken(std::string("does not hold a JSON object (found ") + doc.type_name() + ")");
    for (const auto& [key, value] : doc.items()) {
        float f = 0;
        // The type test must come first, because get throws on a string, say. A number such as
        // 1e39 passes it but is too large for a float, so that entry alone is skipped and the rest
        // still load.
        if (value.is_number() && JsonNumberToFloat(value.get<double>(), &f)) {
            out.insert_or_assign(key, InRange(key, f, file.string() + ": "));
        } else {
            log_.Error("remote settings file " + file.string() + ": value of " + DumpText(json(key)) +
                       " is not a number in float range; skipped");
        }
    }
    return true;
}

void RemoteSettings::Updated() {
    // Saving comes first, so a listener runs after the cache write has been tried.
    WriteCache();

    // A listener may add or remove listeners (itself included): walk a snapshot of the ids, skip the
    // removed ones, and call a copy so removing itself does not destroy the running function.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        std::function<void()> listener = it->second;
        // Calling an empty std::function would throw.
        if (listener) listener();
    }
}

void RemoteSettings::WriteCache() {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        // Dumping the key adds the quotes and escapes; 0.1f is written as 0.1 through its shortest
        // decimal form.
        text += DumpText(json(key)) + ": " + DumpText(json(FloatToJsonNumber(value)));
    }
    // With no values the text is "{}", still an object, which ReadValuesFile accepts.
    text += values_.empty() ? "}\n" : "\n}\n";
    std::string error;
    // A failed save is only logged; the values in memory stay in use.
    if (!cacheFile_.empty() && !WriteFileAtomically(cacheFile_, text, &error))
        log_.Error("cannot save remote settings cache " + cacheFile_.string() + ": " + error);
}

}  // namespace engine
