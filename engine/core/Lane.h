// Work beside the frames: loading, rasterising, letting go of memory, writing settings.
//
// Where the platform has threads a Lane is a thread of its own. Where it has none (the browser
// build, which runs without pthreads so that any static host can serve it) the work waits in the
// main thread's queue and runs between frames, a piece at a time (RunQueued, called by the frame
// loop), or at once when someone joins it. Either way join() returns once the work is done, so
// the code that hands work over reads the same on both.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

class Lane {
public:
    Lane() = default;
    // Starts work: on a thread, or queued for the main thread.
    explicit Lane(std::function<void()> work);
    // Joins.
    ~Lane();
    Lane(Lane&& other) noexcept;
    // Joins what this lane held first.
    Lane& operator=(Lane&& other) noexcept;
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    bool joinable() const;
    // Until the work is done; without threads it runs now if it has not run yet.
    void join();
    // Whether the work has ended (never blocks).
    bool done() const;

    // Without threads: runs queued work, oldest first, until the queue is empty or `seconds` have
    // gone (at least one piece when any waits). With threads there is never any queued.
    static void RunQueued(double seconds);
    static size_t queued();

private:
    struct Piece;
    std::thread thread_;
    std::shared_ptr<Piece> piece_;
};

}  // namespace engine
