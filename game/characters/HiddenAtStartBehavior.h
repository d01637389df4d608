// Puts its character into a hiding place when the scene starts (scene data picks the place), so
// a scene can begin with its shy characters already hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HiddenAtStartBehavior : public engine::Component {
public:
    engine::Ref<engine::Object> hideSpot;  // an object with an ICharacterHideSpot

    void OnStart() override;
};

}  // namespace game
