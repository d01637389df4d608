// The one way game code finds a service of its World (time, weather, scene changes, the saved
// game...): the one registered in the World's context when it is active, else the first active
// one a search finds (a developer's scene that brings its own, a test's bare world).
#pragma once

#include "engine/core/Object.h"
#include "engine/world/World.h"

namespace game {

template <class T>
T* FindService(engine::World& world) {
    T* p = world.context().template Get<T>();
    if (p && p->object().activeInHierarchy()) return p;
    return world.template FindObjectOfType<T>();
}

}  // namespace game
