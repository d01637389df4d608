// Registers the services of the persistent world object in the World's context, where FindService
// (game/util/FindService.h) looks first, when that object starts. Each World has its
// own, and a slot reads empty once its service is gone.
#pragma once

#include "engine/core/Component.h"

namespace game {

// Sits on the persistent world object beside the services.
class Global : public engine::Component {
public:
    // Marks its object to survive scene loads and registers the services; the music manager is
    // taken from the object named "GameMusic".
    void OnStart() override;
};

}  // namespace game
