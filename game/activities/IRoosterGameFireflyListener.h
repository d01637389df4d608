// Hears the first tap on one firefly of the rooster's evening.
#pragma once

namespace game {

class RoosterGameFirefly;

class IRoosterGameFireflyListener {
public:
    virtual ~IRoosterGameFireflyListener() = default;
    virtual void OnTapped(RoosterGameFirefly& firefly) = 0;
};

}  // namespace game
