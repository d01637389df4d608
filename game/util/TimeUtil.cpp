#include "game/util/TimeUtil.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

namespace {

// The owner counts as gone from the moment Destroy was asked for, not only once the end of the
// frame has torn it down: an action due in that same frame must not fire.
// An unbound routine (started by the caller) relies on the runner alone.
struct OwnerGuard {
    bool bound = false;
    engine::Ref<engine::Component> owner;
    bool Alive() const {
        if (!bound) return true;
        engine::Component* c = owner.get();
        return c && !c->internal().destroyed && !c->object().isDestroying();
    }
};

engine::Routine AfterSecondsOn(OwnerGuard owner, float seconds, std::function<void()> completion) {
    co_await engine::Seconds(seconds);
    if (owner.Alive() && completion) completion();
}

engine::Routine RepeatOn(OwnerGuard owner, float seconds, std::function<bool()> action, bool leadingEdge) {
    bool active = true;
    bool first = true;
    for (;;) {
        if (!first || leadingEdge) {
            if (!owner.Alive()) co_return;
            active = action ? action() : false;
        }
        first = false;
        co_await engine::Seconds(seconds);
        if (!active) co_return;
    }
}

}  // namespace

engine::RoutineHandle TimeUtil::AfterSeconds(engine::Component& owner, float seconds,
                                             std::function<void()> completion) {
    return owner.StartRoutine(AfterSecondsOn(OwnerGuard{true, &owner}, seconds, std::move(completion)));
}

engine::Routine TimeUtil::AfterSecondsRoutine(float seconds, std::function<void()> completion) {
    return AfterSecondsOn(OwnerGuard{}, seconds, std::move(completion));
}

engine::RoutineHandle TimeUtil::Repeat(engine::Component& owner, float seconds, std::function<bool()> action,
                                       bool leadingEdge) {
    return owner.StartRoutine(RepeatOn(OwnerGuard{true, &owner}, seconds, std::move(action), leadingEdge));
}

engine::Routine TimeUtil::RepeatRoutine(float seconds, std::function<bool()> action, bool leadingEdge) {
    return RepeatOn(OwnerGuard{}, seconds, std::move(action), leadingEdge);
}

}  // namespace game
