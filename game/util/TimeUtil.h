// Delayed and repeated actions bound to the lifetime of an owner component: when the owner is
// destroyed (or its object deactivated) they stop and never fire again.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace game {

class TimeUtil {
public:
    TimeUtil() = delete;

    // Calls completion once, seconds of game time from now (0 or less: on the next frame, never
    // inside this call). Nothing happens once the owner is destroyed, even in the frame it is.
    static engine::RoutineHandle AfterSeconds(engine::Component& owner, float seconds,
                                              std::function<void()> completion);
    // The same, unstarted: the caller starts it on an owner of its choice.
    static engine::Routine AfterSecondsRoutine(float seconds, std::function<void()> completion);

    // Calls action every seconds while it returns true. With leadingEdge the first call is at
    // once, inside this call; otherwise after the first seconds. After action returns false one
    // more wait passes before the routine ends, without another call.
    static engine::RoutineHandle Repeat(engine::Component& owner, float seconds, std::function<bool()> action,
                                        bool leadingEdge);
    static engine::Routine RepeatRoutine(float seconds, std::function<bool()> action, bool leadingEdge);
};

}  // namespace game
