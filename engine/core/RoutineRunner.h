// Runs the routines of one World: starts them, resumes them when their waits are over and
// drops them when their owner goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Log;
class Time;

class RoutineRunner {
public:
    RoutineRunner(Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Once a frame: resumes every routine whose wait is over.
    void Tick();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Component> owner;
        Component* ownerRaw = nullptr;
        Routine routine;
        std::unique_ptr<RoutineState> state;
        double resumeAt = 0;
        int64_t suspendedFrame = 0;
        bool unscaled = false;
        bool dead = false;
    };
    // After a step: records the new wait, or marks the routine finished. Returns false when done.
    bool AfterStep(Entry& e);
    void Finish(Entry& e);
    void Compact();

    Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    bool ticking_ = false;
    int busy_ = 0;
};

}  // namespace engine
