#include "engine/core/Component.h"

#include "engine/core/RoutineRunner.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !internal_.destroyed && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) world().NotifyEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (internal_.destroyed || !object_->activeInHierarchy()) return {};
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() {
    if (internal_.routineCount > 0) world().routines().StopAllOf(*this);
}

}  // namespace engine
