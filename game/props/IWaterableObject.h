// Anything that can be watered (a plant): the pump and the can water it one frame at a time.
#pragma once

#include "game/props/WaterableObjectState.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

class IWaterableObject {
public:
    virtual ~IWaterableObject() = default;
    virtual engine::Object& GetWaterableObject() = 0;
    virtual engine::Collider* GetWaterableCollider() = 0;
    // Waters it for one frame; the state afterwards.
    virtual WaterableObjectState OnWateringUpdate() = 0;
    virtual WaterableObjectState GetWaterableObjectState() const = 0;
    // In [0, 1].
    virtual float GetWateringHealthLevel() const = 0;
};

}  // namespace game
