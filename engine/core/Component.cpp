/*
 * Forwards a component's requests to the world of its object: enable changes are announced there,
 * and routines are started and stopped by that world's runner.
 */
#include "engine/core/Component.h"

#include "engine/core/ObjectWorld.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Component::~Component() = default;

ObjectWorld& Component::objectWorld() const {
    return object_->objectWorld();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !internal_.destroyed && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already switched here, so isActiveAndEnabled gives the new answer during the
    // notice; an unattached component only records it.
    if (object_) objectWorld().NotifyEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (internal_.destroyed || !object_->activeInHierarchy()) return {};
    return objectWorld().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    objectWorld().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (internal_.routineCount > 0) objectWorld().routines().StopAllOf(*this);
}

}  // namespace engine
