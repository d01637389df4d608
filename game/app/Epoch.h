// Whole seconds since 1970-01-01 00:00:00 UTC from the World's clock, as the stored keys keep them.
#pragma once

#include <cstdint>

namespace engine {
class Time;
class World;
}  // namespace engine

namespace game {

class Epoch {
public:
    Epoch() = delete;

    // Truncated toward zero. Outside the 32-bit range (after 2038) it saturates at the limit
    // rather than wrapping round.
    static int32_t Current(const engine::Time& time);
    static int32_t Current(const engine::World& world);
};

}  // namespace game
