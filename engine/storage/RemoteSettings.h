// The remote settings service: floats by key, each read with a local default. There is no network:
// fresh values come from a JSON file or a command-line flag, and the last known values are cached in
// the data folder so the next launch starts from them.
//
// Cache and override format: one JSON object of numbers, {"REWARD_ON_SCENE_COMPLETE_SHARE": 0.5}.
// A file that cannot be read or parsed is logged ("ERROR: " with the file and the byte position);
// an entry that is not a finite number is logged with its key and skipped. A key may be given the
// range its values must lie in (SetRange): a value outside it, from the service, a file, a flag or
// the cache, is logged and clamped into it, and only the clamped value is kept. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Log;

class RemoteSettings {
public:
    using Values = std::map<std::string, float>;

    // Reads the cache if it exists; a broken cache leaves every read at its default.
    RemoteSettings(std::filesystem::path cacheFile, Log& log);
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // The last known value, or `def` when the service never sent one.
    float GetFloat(const std::string& key, float def) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    const Values& values() const { return values_; }

    // A fresh set from the service: replaces every value, writes the cache, sends the updated notice.
    void Apply(const Values& values);
    // Applies the values in a JSON file (the tester's stand-in for the service). When the file cannot
    // be read or parsed it is logged, nothing changes and the result is false.
    bool LoadOverride(const std::filesystem::path& file);
    // One fresh value; the others stay. Writes the cache and sends the updated notice.
    void SetFloat(const std::string& key, float value);
    // Values of `key` must lie in [lo, hi]: a value held now outside it is clamped (and the cache
    // rewritten), and so is every later one. Declare before the values arrive.
    void SetRange(const std::string& key, float lo, float hi);

    // The updated notice. Listeners run on the main thread inside Apply, LoadOverride and SetFloat.
    // Remove a listener before whatever it captures dies.
    int AddUpdatedListener(std::function<void()> listener);
    void RemoveUpdatedListener(int id);

    const std::filesystem::path& cacheFile() const { return cacheFile_; }

private:
    // Reads a values file; false when the whole file is unusable (already logged).
    bool ReadValuesFile(const std::filesystem::path& file, Values& out) const;
    void Updated();
    void WriteCache();
    // The value clamped into the key's range; `where` names the source in the line when it is not.
    float InRange(const std::string& key, float value, const std::string& where) const;

    std::filesystem::path cacheFile_;
    Log& log_;
    Values values_;
    std::map<std::string, std::pair<float, float>> ranges_;
    std::map<int, std::function<void()>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
