// Hears how many of the can's water drops reached the watered area (the watering game counts them).
#pragma once

namespace game {

class WaterParticleTrigger;

class IWateringSystemListener {
public:
    virtual ~IWateringSystemListener() = default;
    // count drops have just entered the area that the trigger reports on.
    virtual void OnWaterParticleEnteredTrigger(WaterParticleTrigger& trigger, int count) = 0;
};

}  // namespace game
