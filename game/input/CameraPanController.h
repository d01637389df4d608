// Pans an activity scene's camera with a finger: it follows the finger exactly, glides on after
// a flick and never leaves the scene bounds. Lives on the main camera's object with SceneBounds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IRawInputListener.h"

namespace engine {
class Camera;
}

namespace game {

class CameraPanController : public engine::Component, public IRawInputListener {
public:
    enum class Edge { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

    struct CameraPositionSnapshot {
        engine::Vec2 position;
        double time = 0;  // real seconds since start
        // Average velocity over the snapshots; zero with fewer than two.
        static engine::Vec2 Velocity(const std::vector<CameraPositionSnapshot>& snapshots);
    };

    class ICameraPanListener {
    public:
        virtual ~ICameraPanListener() = default;
        virtual void OnNormalZoomRestored() {}
        virtual void OnZoomedToBounds() {}
    };

    // The camera always sits here in depth.
    static constexpr float CAMERA_Z = -10;

    bool allowPanX = true;
    bool allowPanY = true;
    int maxCameraPositionSmoothing = 3;
    float deccelerationTime = 1;
    float normalOrtographicSize = 15;

    // --- state -------------------------------------------------------------------------------
    int panningTouchId = -1;
    engine::Vec2 initialScreenPosition;
    engine::Vec3 initialCameraPosition;
    std::vector<CameraPositionSnapshot> latestCameraPositions;
    engine::Vec2 panningDirection;
    engine::Vec2 panningSpeed;
    engine::Vec2 decceleration;
    std::vector<int> disabledFingerIdsForPanning;
    bool cameraPanEnabled = true;
    bool cameraPanEnabledNextFrame = true;

    // false: this finger must not pan (it drags something); true: it may again.
    void SetCameraPanningEnabled(bool enabled, int fingerId);
    // A vote for the next frame: one false in a frame switches panning off for the next one.
    void SetCameraPanningEnabledAll(bool enabled) {
        cameraPanEnabledNextFrame = cameraPanEnabledNextFrame && enabled;
    }
    bool IsFingerDisabled(int fingerId) const;

    void MoveBy(engine::Vec2 delta);
    void MoveTo(engine::Vec2 p);
    void MoveAnimated(engine::Vec2 p, std::function<void()> onComplete = {});
    void AlignToBoundsEdge(Edge edge);
    engine::Vec3 ClampPositionToBounds(engine::Vec3 position) const;

    void AddCameraPanListener(ICameraPanListener* l);
    void RemoveCameraPanListener(ICameraPanListener* l);
    // Eases the view's half-height to the size; pan listeners hear OnNormalZoomRestored when
    // that size is the normal one.
    void SetCameraOrtographicSizeAnimated(float destinationSize, float duration);

    static std::string EdgeName(Edge edge);

    // --- hooks -------------------------------------------------------------------------------
    void Update() override;
    void LateUpdate() override;
    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchMoved(int touchId, engine::Vec2 position) override;
    void OnRawTouchStationary(int touchId, engine::Vec2 position) override;
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;
    void OnRawTouchCanceled(int touchId) override;

private:
    void ClearTouchState();
    void EndPan(int touchId);
    engine::Camera* camera() const;
    engine::Routine ZoomRoutine(float from, float to, float duration);

    std::vector<engine::Ref<ICameraPanListener>> cameraPanListeners_;
    engine::RoutineHandle zoom_;
};

}  // namespace game
