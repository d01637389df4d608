// A picture of a scene that opens it when tapped: the completion overlay's two icons (the scene
// again, home) are told here which scene each one stands for.
#pragma once

#include "game/app/IconType.h"

namespace game {

class ISceneIcon {
public:
    virtual ~ISceneIcon() = default;
    virtual void ShowScene(IconType type) = 0;
};

}  // namespace game
