// Lets go of large blocks of memory on a thread of its own. Handing a big raster's pages back to the
// system takes milliseconds (a picture the size of the screen, several of them when a scene
// changes), which a frame cannot spare.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class BackgroundRelease {
public:
    // Pixels below this many bytes are let go of at once: the thread would cost more than they do.
    static constexpr size_t MinBytes = size_t{256} << 10;

    BackgroundRelease() = default;
    // Lets go of all that is still queued before it returns.
    ~BackgroundRelease();
    BackgroundRelease(const BackgroundRelease&) = delete;
    BackgroundRelease& operator=(const BackgroundRelease&) = delete;

    // Drops this holder of held on the thread (what it points to goes there if it was the last).
    void Release(std::shared_ptr<const void> held);
    // Takes the pixels (image is left empty) and lets go of them on the thread when they are large.
    void Release(Image& image);
    // Until everything handed over so far is gone.
    void Wait();
    size_t pending() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::shared_ptr<const void>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first large release
};

}  // namespace engine
