// In-place shuffle of a list with one pseudo-random generator shared by the whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Random.h"

namespace game {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Fisher-Yates from the end. A list of 0 or 1 elements draws no number.
    template <class List>
    static void Shuffle(List& list) {
        size_t n = list.size();
        if (n < 2) return;
        engine::Random& random = Generator();
        while (n > 1) {
            const auto k = static_cast<size_t>(random.RangeInt(0, static_cast<int>(n) - 1));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // The shared generator: seeded from the system clock on first use unless Seed came first.
    // The start-up seeds it from the World's random, so runs with a fixed seed repeat.
    static engine::Random& Generator();
    static void Seed(uint64_t seed);
};

}  // namespace game
