/*
 * Keeps one lazily created engine::Random in a function-local static. Generator and Seed both
 * reach it through Shared, so whichever runs first creates it.
 */
#include "game/util/ListExtensions.h"

#include <chrono>
#include <memory>

namespace game {

namespace {
std::unique_ptr<engine::Random>& Shared() {
    static std::unique_ptr<engine::Random> generator;
    return generator;
}
}  // namespace

engine::Random& ListExtensions::Generator() {
    auto& g = Shared();
    if (!g) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        g = std::make_unique<engine::Random>(
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
    return *g;
}

void ListExtensions::Seed(uint64_t seed) {
    auto& g = Shared();
    // Reseeding in place keeps references already handed out by Generator valid; a new object
    // would leave them dangling.
    if (g)
        g->Seed(seed);
    else
        g = std::make_unique<engine::Random>(seed);
}

}  // namespace game
