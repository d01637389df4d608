/*
 * Hands whole file texts from the caller to one writer thread through a single slot, pending_.
 * Submit fills the slot and wakes Run, which empties it, writes with the mutex released and then
 * records the result; Flush waits until nothing is waiting or under way. Without threads, Submit
 * writes on the spot through WriteNow.
 */
#include "engine/storage/SettingsWriter.h"

#include <utility>

#include "engine/core/Lane.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

SettingsWriter::SettingsWriter(std::filesystem::path file) : file_(std::move(file)) {
    if constexpr (kHasThreads) thread_ = std::thread([this] { Run(); });
}

SettingsWriter::~SettingsWriter() {
    if constexpr (!kHasThreads) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SettingsWriter::Submit(std::string contents) {
    if constexpr (!kHasThreads) {
        // Without threads the write is made now (the browser's files are in memory, kept by the
        // storage backend: see platform/web).
        WriteNow(contents);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Replaces a text not yet taken: with A being written and B then C submitted, only C
        // follows A.
        pending_ = std::move(contents);
    }
    wake_.notify_all();
}

void SettingsWriter::Flush() {
    std::unique_lock lock(mutex_);
    // writing_ is needed too, since Run empties pending_ before the write starts.
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::vector<std::string> SettingsWriter::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

int64_t SettingsWriter::writeCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // What is waiting is written even when stopping: the last change must reach the disk.
        if (!pending_) return;
        std::string contents = std::move(*pending_);
        // A moved-from optional still counts as full; without the reset the loop would write
        // again.
        pending_.reset();
        writing_ = true;
        // Released so that Submit does not wait for the disk.
        lock.unlock();
        std::string error;
        const bool ok = WriteFileAtomically(file_, contents, &error);
        lock.lock();
        writing_ = false;
        ++writes_;
        if (!ok) errors_.push_back(std::move(error));
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace engine

namespace engine {

void SettingsWriter::WriteNow(const std::string& contents) {
    std::string error;
    const bool ok = WriteFileAtomically(file_, contents, &error);
    std::lock_guard lock(mutex_);
    ++writes_;
    if (!ok) errors_.push_back(std::move(error));
}

}  // namespace engine
