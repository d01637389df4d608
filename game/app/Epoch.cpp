/*
 * Cuts the clock's fraction off first, then checks the range while the value is still a double,
 * since casting an out-of-range double is undefined.
 */
#include "game/app/Epoch.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/world/World.h"

namespace game {

int32_t Epoch::Current(const engine::Time& time) {
    const double seconds = std::trunc(time.utcNow());
    // Written as a negated comparison so that NaN also ends here instead of reaching the cast.
    if (!(seconds >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

int32_t Epoch::Current(const engine::World& world) {
    return Current(world.time());
}

}  // namespace game
