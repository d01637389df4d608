// Implemented by components beside a StayInPlay that carry things along with their object (the
// cage's caught flies) and must move them when it is brought back.
#pragma once

#include "engine/core/Math.h"

namespace game {

class StayInPlay;

class IStayInPlayListener {
public:
    virtual ~IStayInPlayListener() = default;
    // The object has just jumped by shift, from where it was lost to its starting place.
    virtual void OnBroughtBack(StayInPlay& keeper, engine::Vec2 shift) = 0;
};

}  // namespace game
