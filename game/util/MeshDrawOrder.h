// Gives the mesh renderer on its object (a skeletal animation's) a fixed sorting layer and order
// when it starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class MeshDrawOrder : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;

    void OnStart() override;
    void SetSortingProperties();
};

}  // namespace game
