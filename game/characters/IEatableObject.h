// Everything a character can eat: apples, ground props, plants. Only some can be bitten; ask
// SupportsBiting before CrunchOnce and SetEatingFinishedAction.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/world/World.h"

namespace engine {
class Collider;
}

namespace game {

class IEatableObject {
public:
    using EatingFinished = std::function<void(IEatableObject& eaten)>;

    virtual ~IEatableObject() = default;
    // Whether it may be eaten now.
    virtual bool IsEdible() const = 0;
    // Its own 2D collider (null when it has none).
    virtual engine::Collider* GetEatableCollider() const = 0;
    // Its own object: where it is in the world.
    virtual engine::Object& GetEatableTransform() const = 0;
    // Whether CrunchOnce and SetEatingFinishedAction are supported (ground props are edible but
    // cannot be bitten).
    virtual bool SupportsBiting() const { return false; }
    // One bite.
    virtual void CrunchOnce() { ReportUnsupported("CrunchOnce"); }
    // Runs once the object has been eaten up.
    virtual void SetEatingFinishedAction(EatingFinished finished) {
        (void)finished;
        ReportUnsupported("SetEatingFinishedAction");
    }

protected:
    void ReportUnsupported(const char* operation) const {
        engine::Object& o = GetEatableTransform();
        o.world().log().Error(std::string(operation) + " is not supported by \"" + o.path() +
                              "\": it cannot be bitten");
    }
};

}  // namespace game
