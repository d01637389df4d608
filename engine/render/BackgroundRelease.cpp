#include "engine/render/BackgroundRelease.h"

#include <utility>

#include "engine/core/Lane.h"

namespace engine {

BackgroundRelease::~BackgroundRelease() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    queue_.clear();  // what came after the thread's last round
}

void BackgroundRelease::Release(std::shared_ptr<const void> held) {
    if (!held) return;
    // Without threads there is nowhere else to let go of it: now, between frames or not.
    if constexpr (!kHasThreads) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(held));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundRelease::Release(Image& image) {
    // A pitch of 1024 bytes and 256 rows make exactly MinBytes, which already goes to the thread.
    const size_t bytes = static_cast<size_t>(image.pitch()) * static_cast<size_t>(image.height());
    if (image.empty() || bytes < MinBytes) {
        image = Image();
        return;
    }
    Release(std::make_shared<const Image>(std::exchange(image, Image())));
}

void BackgroundRelease::Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since a swapped-out batch may still be being freed; busy_
    // covers that time.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

size_t BackgroundRelease::pending() const {
    std::lock_guard lock(mutex_);
    // A batch in progress counts as one, whatever its size.
    return queue_.size() + (busy_ ? 1 : 0);
}

void BackgroundRelease::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        std::vector<std::shared_ptr<const void>> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        // Callers can keep queueing during slow frees, and a destructor run here may itself call
        // Release without deadlock.
        batch.clear();  // the frees, outside the lock
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine
