// The four-piece jigsaw of the tree friend scene, as far as its controller needs it: the picture's
// season and the listener told when it is solved. The pieces and their placeholders come with the
// jigsaw itself; until then a solved jigsaw is reported through ReportCompleted.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/IJigsawGameListener.h"
#include "game/world/WorldSeason.h"

namespace game {

class JigsawGame : public engine::Component {
public:
    // Numbered as Season.
    enum class Type : int32_t { SPRING = 0, SUMMER = 1, FALL = 2, WINTER = 3 };

    Type jigsawType = Type::SPRING;
    engine::Ref<IJigsawGameListener> listener;

    void SetJigsawTypeFromWorldSeason(Season worldSeason) { jigsawType = static_cast<Type>(worldSeason); }
    // Tells the listener, if any, that the jigsaw is solved.
    void ReportCompleted();
};

}  // namespace game
