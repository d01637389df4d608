// Told by a SleepingBehavior when its character falls asleep or wakes up.
#pragma once

namespace game {

class ISleepingBehaviorDelegate {
public:
    virtual ~ISleepingBehaviorDelegate() = default;
    virtual void OnWakeUp() = 0;
    virtual void OnSleep() = 0;
};

}  // namespace game
