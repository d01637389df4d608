// Writes a file atomically on its own thread (without threads: at once, see Lane.h), so the frame that
// changes a setting does not wait for the disk (the atomic write syncs the file and its folder, which takes
// milliseconds).
//
// Submit hands over the whole new contents; the writer starts on it at once when idle, or as soon
// as the write under way ends, and writes only the latest contents handed over by then (changes
// made meanwhile are written together). So a change is on disk within the time of two writes,
// and before Flush returns or the writer is destroyed. A kill at any moment still leaves the old
// file or a new one whole, as WriteFileAtomically promises.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SettingsWriter {
public:
    explicit SettingsWriter(std::filesystem::path file);
    // Writes what is still waiting, then stops.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void Submit(std::string contents);
    // Waits until everything submitted is written (or has failed).
    void Flush();
    // The reasons of the writes that failed since the last call, oldest first (the caller logs
    // them on its own thread).
    std::vector<std::string> TakeErrors();
    // Files written since the start.
    int64_t writeCount() const;

private:
    void Run();
    void WriteNow(const std::string& contents);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    int64_t writes_ = 0;
    std::vector<std::string> errors_;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace engine
