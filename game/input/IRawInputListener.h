// Implemented by components that track touches themselves (dragging, panning, the pond...).
// Positions are screen pixels, origin bottom-left.
#pragma once

#include "engine/core/Math.h"

namespace game {

class IRawInputListener {
public:
    virtual ~IRawInputListener() = default;
    virtual void OnRawTouchBegan(int touchId, engine::Vec2 position) { (void)touchId, (void)position; }
    virtual void OnRawTouchMoved(int touchId, engine::Vec2 position) { (void)touchId, (void)position; }
    virtual void OnRawTouchStationary(int touchId, engine::Vec2 position) { (void)touchId, (void)position; }
    virtual void OnRawTouchEnded(int touchId, engine::Vec2 position) { (void)touchId, (void)position; }
    virtual void OnRawTouchCanceled(int touchId) { (void)touchId; }
};

}  // namespace game
