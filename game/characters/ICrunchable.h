// Something large the worm eats into bite by bite, each bite marking the place it was taken.
#pragma once

#include "engine/core/Math.h"

namespace game {

class ICrunchable {
public:
    virtual ~ICrunchable() = default;
    // A bite at a world point.
    virtual void AddCrunch(engine::Vec2 point) = 0;
};

}  // namespace game
