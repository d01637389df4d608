/*
 * Runs a piece of work to its end exactly where the platform allows: on its own thread, or from a
 * main-thread queue. Lane and its thread or queue share one Piece, whose done flag keeps a queued
 * piece that join() already ran from running twice.
 */
#include "engine/core/Lane.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <utility>

namespace engine {

struct Lane::Piece {
    std::function<void()> work;
    std::atomic<bool> done{false};

    void Run() {
        if (done) return;
        // Moved into a local so the captures are freed when Run returns, even if a queue entry
        // still holds the piece.
        auto w = std::move(work);
        work = nullptr;
        if (w) w();
        done = true;
    }
};

namespace {

// Only ever touched on the main thread: it exists where there are no other threads.
std::deque<std::shared_ptr<void>>& Queue() {
    static std::deque<std::shared_ptr<void>> queue;
    return queue;
}

}  // namespace

Lane::Lane(std::function<void()> work) {
    if constexpr (kHasThreads) {
        auto piece = std::make_shared<Piece>();
        piece->work = std::move(work);
        piece_ = piece;
        thread_ = std::thread([piece] { piece->Run(); });
    } else {
        piece_ = std::make_shared<Piece>();
        piece_->work = std::move(work);
        Queue().push_back(piece_);
    }
}

Lane::~Lane() {
    join();
}

Lane::Lane(Lane&& other) noexcept : thread_(std::move(other.thread_)), piece_(std::move(other.piece_)) {}

Lane& Lane::operator=(Lane&& other) noexcept {
    if (this != &other) {
        // Needed first: assigning over a std::thread that is still joinable terminates the
        // program.
        join();
        thread_ = std::move(other.thread_);
        piece_ = std::move(other.piece_);
    }
    return *this;
}

bool Lane::joinable() const {
    return piece_ != nullptr;
}

void Lane::join() {
    if (thread_.joinable()) thread_.join();
    // After a real thread has joined, done is already set and this returns at once.
    if (piece_) piece_->Run();  // without threads: now, if the queue has not come to it yet
    piece_.reset();
}

bool Lane::done() const {
    return !piece_ || piece_->done;
}

void Lane::RunQueued(double seconds) {
    auto& queue = Queue();
    const auto start = std::chrono::steady_clock::now();
    bool ranOne = false;
    while (!queue.empty()) {
        // Time is checked only between pieces: with 0.004 and three 3 ms pieces, two run (checked
        // at 3 ms) and the third waits (6 ms).
        if (ranOne &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            return;
        auto piece = std::static_pointer_cast<Piece>(std::move(queue.front()));
        queue.pop_front();
        if (piece->done) continue;  // joined meanwhile
        piece->Run();
        ranOne = true;
    }
}

size_t Lane::queued() {
    // Includes pieces already run by join() but not yet popped.
    return Queue().size();
}

}  // namespace engine
