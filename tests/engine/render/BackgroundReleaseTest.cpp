// Large blocks let go of on a thread of their own, so that a frame does not give pages back.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/render/BackgroundRelease.h"

namespace engine {
namespace {

// A block that says on which thread it went.
std::shared_ptr<const void> Watched(std::atomic<bool>& gone, std::thread::id& on) {
    return std::shared_ptr<const int>(new int(1), [&gone, &on](const int* p) {
        on = std::this_thread::get_id();
        delete p;
        gone = true;
    });
}

TEST(BackgroundReleaseTest, WhatIsHandedOverGoesOnItsThreadAndNoneIsLeftAtTheEnd) {
    std::atomic<bool> first{false}, last{false};
    std::thread::id firstOn, lastOn;
    {
        BackgroundRelease release;
        release.Release(Watched(first, firstOn));
        release.Wait();
        EXPECT_TRUE(first);
        EXPECT_NE(firstOn, std::this_thread::get_id());
        EXPECT_EQ(release.pending(), 0u);

        // Another holder keeps it: the thread drops only the holder it was given.
        auto kept = Watched(last, lastOn);
        release.Release(kept);
        release.Wait();
        EXPECT_FALSE(last);
        release.Release(std::move(kept));
    }
    EXPECT_TRUE(last) << "the end lets go of what is still queued";
}

TEST(BackgroundReleaseTest, ImagesAreTakenAtOnceAndOnlyLargeOnesGoToTheThread) {
    BackgroundRelease release;
    Image small(8, 8), large(512, 512);
    release.Release(small);
    EXPECT_TRUE(small.empty());
    EXPECT_EQ(release.pending(), 0u);
    release.Release(large);
    EXPECT_TRUE(large.empty()) << "the caller's image is emptied before the pixels go";
    release.Wait();
    EXPECT_EQ(release.pending(), 0u);
}

}  // namespace
}  // namespace engine
