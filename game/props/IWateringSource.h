// Something a tapped plant may ask for water.
#pragma once

namespace game {

class IWaterableObject;

class IWateringSource {
public:
    virtual ~IWateringSource() = default;
    // True when the source takes on the watering of the object.
    virtual bool OnRequestWatering(IWaterableObject& waterableObject) = 0;
};

}  // namespace game
