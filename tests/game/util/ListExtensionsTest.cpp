// The shared-generator shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/util/ListExtensions.h"

using game::ListExtensions;

namespace {

// Checks the shuffle's exact steps, its repeatability and its use of random numbers. The generator
// is shared by all calls, so a test that depends on the order seeds it first, and each shuffle
// continues from where the last one stopped. Comparing with a separate generator given the same
// seed ties the result to the sequence of draws.
TEST(ListExtensionsTest, ShuffleSwapsFromTheEndWithDrawsOverTheWholeRemainingRange) {
    ListExtensions::Seed(99);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::Shuffle(list);

    // The same steps by hand: k in [0, n - 1], then swap k with the last unshuffled place.
    engine::Random random(99);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int n = 8; n > 1; --n) std::swap(expected[random.RangeInt(0, n - 1)], expected[n - 1]);
    EXPECT_EQ(list, expected);
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndRepeatsForASeed) {
    std::vector<std::string> first = {"a", "b", "c", "d", "e", "f"}, second = first;
    ListExtensions::Seed(7);
    ListExtensions::Shuffle(first);
    // The first shuffle moved the shared generator on, so it must be seeded again to repeat the
    // same order.
    ListExtensions::Seed(7);
    ListExtensions::Shuffle(second);
    EXPECT_EQ(first, second);
    // Sorting a copy removes the order and leaves the contents, which shows that nothing was lost
    // or doubled.
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    std::array<int, 3> fixed = {1, 2, 3};  // any indexable list
    ListExtensions::Shuffle(fixed);
    std::sort(fixed.begin(), fixed.end());
    EXPECT_EQ(fixed, (std::array<int, 3>{1, 2, 3}));
}

TEST(ListExtensionsTest, ShortListsStayAsTheyAreAndDrawNothing) {
    ListExtensions::Seed(5);
    std::vector<int> empty;
    std::vector<int> one = {42};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    // Any draw made for the empty or single list would shift the sequence, and the next number
    // would differ from that of a fresh generator.
    EXPECT_EQ(ListExtensions::Generator().NextU32(), engine::Random(5).NextU32())
        << "the generator must be where the seed left it";
}

}  // namespace
