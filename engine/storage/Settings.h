// The persistent key-value settings: int, float and string values by key, kept in one JSON file
// that is replaced atomically on every change, so a crash leaves the old store or the new one.
//
// File format: one JSON object; each value is tagged with its type so ints and floats never mix:
//   {
//     "LAST_REWARD_TIME": {"int":1766490000},
//     "REWARD_PERCENTAGE": {"float":0.25},
//     "SAVED_GAME_STATE": {"string":"{\"rewardStarCount\":3}"}
//   }
// "int" holds a 32-bit signed integer; "float" a number in float range, or "nan", "inf", "-inf";
// "string" any UTF-8 text. Keys are written in sorted order.
//
// A file that cannot be read or parsed is logged ("ERROR: " with the file and the byte position),
// renamed to `<file>.broken-<UTC time>` and the store starts empty. A single entry of a wrong shape
// is logged with its key and skipped; a copy of that file is kept under the same kind of name, since
// the next write drops the entry. When the damaged file can be neither moved nor copied aside (a full
// disk), nothing is written over it that run: changes stay in memory, each logged as not saved.
// Main thread only (the background writer is its own business).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Log;
class SettingsWriter;

class Settings {
public:
    enum class Type { NONE, INT, FLOAT, STRING };

    // Loads `file` if it exists. The folder is created at the first write.
    // An empty path keeps the values in memory only (nothing is read or written).
    Settings(std::filesystem::path file, Log& log);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    Type TypeOf(const std::string& key) const;

    // An absent key, or a value of another type, reads as the caller's default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    // Each change is written to the file at once. When the write fails it is logged and the value
    // still changes in memory; the next change writes the whole store again.
    // With background writes, a writer thread does the writing (see SettingsWriter): the call
    // returns at once, and the change is on disk a few milliseconds later, and in any case once
    // Flush returns or the store is destroyed. Failed writes are logged by the next change, Flush
    // or the end.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Text must be UTF-8: invalid bytes are logged and stored as U+FFFD.
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }

    void SetBackgroundWrites(bool on);
    bool backgroundWrites() const { return writer_ != nullptr; }
    // Waits until every change is on disk (background writes), and logs what failed.
    void Flush();
    ~Settings();

private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    void Load();
    void Save();
    std::string Serialise() const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value> values_;
    // Cleared when a damaged file we could not keep aside is in the way: writing would destroy it.
    bool mayWrite_ = true;
    std::unique_ptr<SettingsWriter> writer_;
    void ReportWriterErrors();
};

}  // namespace engine
