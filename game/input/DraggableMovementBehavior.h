// Turns any touch, wherever it starts, into a movement delta since the touch began, handed to
// a delegate that moves something. Yields to a finger that is dragging a physics object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableBehavior.h"
#include "game/input/IRawInputListener.h"

namespace game {

class IDraggableMovementBehaviorDelegate;

class DraggableMovementBehavior : public engine::Component,
                                  public IRawInputListener,
                                  public IDraggableBehavior {
public:
    enum class BasedOnCoordinate { WORLD_POSITION = 0, SCREEN_POSITION = 1, VIEWPORT_POSITION = 2 };

    int trackingTouchId = -1;
    engine::Vec2 initialWorldPos;
    engine::Vec2 initialScreenPos;
    engine::Vec2 initialViewportPos;
    bool IsDraggingEnabled = true;
    engine::Ref<IDraggableMovementBehaviorDelegate> behaviorDelegate;
    BasedOnCoordinate coordinateSystem = BasedOnCoordinate::VIEWPORT_POSITION;

    bool IsFingerReserved(int) const override { return false; }

    void OnStart() override;
    void OnDestroy() override;
    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchMoved(int touchId, engine::Vec2 position) override { Track(touchId, position); }
    void OnRawTouchStationary(int touchId, engine::Vec2 position) override { Track(touchId, position); }
    void OnRawTouchEnded(int touchId, engine::Vec2) override { End(touchId); }
    void OnRawTouchCanceled(int touchId) override { End(touchId); }

private:
    void Track(int touchId, engine::Vec2 p);
    void End(int touchId);
};

}  // namespace game
