// Work beside the frames: a lane's join returns once its work is done, whether it ran on a thread
// or waits for the main thread; a lane let go of or replaced finishes its work first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Lane.h"

namespace {

using engine::Lane;

TEST(Lane, JoinReturnsOnceTheWorkIsDone) {
    std::atomic<int> steps{0};
    Lane lane([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        steps = 1;
    });
    EXPECT_TRUE(lane.joinable());
    lane.join();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(lane.done());
    EXPECT_FALSE(lane.joinable());
    lane.join();  // a second join is harmless
}

TEST(Lane, LettingGoOrReplacingALaneFinishesItsWork) {
    std::atomic<int> finished{0};
    auto slow = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++finished;
    };
    { Lane lane(slow); }
    EXPECT_EQ(finished, 1);

    Lane lane(slow);
    lane = Lane(slow);  // the first one's work is done before the second takes its place
    EXPECT_GE(finished, 2);
    lane.join();
    EXPECT_EQ(finished, 3);

    Lane moved(std::move(lane));
    EXPECT_FALSE(lane.joinable());
    EXPECT_TRUE(moved.done());
}

TEST(Lane, WithThreadsNothingWaitsForTheMainThread) {
    ASSERT_TRUE(engine::kHasThreads);
    std::atomic<bool> ran{false};
    Lane lane([&] { ran = true; });
    EXPECT_EQ(Lane::queued(), 0u);
    Lane::RunQueued(0);  // nothing to do here
    lane.join();
    EXPECT_TRUE(ran);
}

}  // namespace
