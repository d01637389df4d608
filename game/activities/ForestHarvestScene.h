// Controller of the forest harvest scene: a fast clock; the harvest game reports completion.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ForestHarvestScene : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
