// Registers the input components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/input/BindToEdges.h"
#include "game/input/CameraPanController.h"
#include "game/input/DelegateTouchable.h"
#include "game/input/DelegateTrigger.h"
#include "game/input/DraggableMovementBehavior.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/DraggingManager.h"
#include "game/input/DragObservingFingerGuide.h"
#include "game/input/FingerGuide.h"
#include "game/input/FingerGuideWaypoint.h"
#include "game/input/FollowRigidBodyWhenDragged.h"
#include "game/input/FollowedByCamera.h"
#include "game/input/InputController.h"
#include "game/input/ParallaxLayer.h"
#include "game/input/SceneBounds.h"
#include "game/input/StayOnObject.h"
#include "game/input/TappableObject.h"
#include "game/input/TappableRigidBody.h"
#include "game/input/TouchArea.h"
#include "game/input/TouchObservingFingerGuide.h"

namespace game {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
    registry.Add<InputController>("InputController")
        .Field("enabledTouchRoot", &InputController::enabledTouchRoot)
        .Method("UpdateListeners", &InputController::UpdateListeners);

    registry.Add<DraggingManager>("DraggingManager");
    registry.Add<DraggableRigidBody>("DraggableRigidBody")
        .Field("customDragCollider", &DraggableRigidBody::customDragCollider)
        .Field("isDraggingEnabled", &DraggableRigidBody::isDraggingEnabled);
    registry.Add<StayOnObject>("StayOnObject")
        .Field("target", &StayOnObject::target)
        .Field("offset", &StayOnObject::offset);
    registry.Add<FollowRigidBodyWhenDragged>("FollowRigidBodyWhenDragged")
        .Field("followX", &FollowRigidBodyWhenDragged::followX)
        .Field("followY", &FollowRigidBodyWhenDragged::followY);
    registry.Enum<DraggableMovementBehavior::BasedOnCoordinate>(
        "DraggableMovementBehavior.BasedOnCoordinate",
        {{"WORLD_POSITION", 0}, {"SCREEN_POSITION", 1}, {"VIEWPORT_POSITION", 2}});
    registry.Add<DraggableMovementBehavior>("DraggableMovementBehavior")
        .Field("IsDraggingEnabled", &DraggableMovementBehavior::IsDraggingEnabled)
        .Field("coordinateSystem", &DraggableMovementBehavior::coordinateSystem);

    registry.Add<TappableObject>("TappableObject")
        .Field("onTapped", &TappableObject::onTapped)
        .Field("tapsEnabled", &TappableObject::tapsEnabled);
    registry.Add<TappableRigidBody>("TappableRigidBody")
        .Field("tappedAudioClip", &TappableRigidBody::tappedAudioClip);
    registry.Add<DelegateTouchable>("DelegateTouchable");
    registry.Add<TouchArea>("TouchArea").Field("target", &TouchArea::target);
    registry.Add<DelegateTrigger>("DelegateTrigger");

    registry.Enum<CameraPanController::Edge>("CameraPanController.Edge",
                                             {{"LEFT", 0}, {"TOP", 1}, {"RIGHT", 2}, {"BOTTOM", 3}});
    registry.Add<CameraPanController>("CameraPanController")
        .Field("allowPanX", &CameraPanController::allowPanX)
        .Field("allowPanY", &CameraPanController::allowPanY)
        .Field("maxCameraPositionSmoothing", &CameraPanController::maxCameraPositionSmoothing)
        .Field("deccelerationTime", &CameraPanController::deccelerationTime)
        .Field("normalOrtographicSize", &CameraPanController::normalOrtographicSize)
        .Method("AlignToBoundsEdge", &CameraPanController::AlignToBoundsEdge)
        .Method("SetCameraPanningEnabledAll", &CameraPanController::SetCameraPanningEnabledAll);
    registry.Add<SceneBounds>("SceneBounds")
        .Field("boundToObject", &SceneBounds::boundToObject)
        .Field("automaticBounds", &SceneBounds::automaticBounds);
    registry.Add<FollowedByCamera>("FollowedByCamera")
        .Field("marginLeftFraction", &FollowedByCamera::marginLeftFraction)
        .Field("marginRightFraction", &FollowedByCamera::marginRightFraction)
        .Field("marginTopFraction", &FollowedByCamera::marginTopFraction)
        .Field("marginBottomFraction", &FollowedByCamera::marginBottomFraction)
        .Field("followX", &FollowedByCamera::followX)
        .Field("followY", &FollowedByCamera::followY)
        .Field("isEnabled", &FollowedByCamera::isEnabled);
    registry.Add<ParallaxLayer>("ParallaxLayer").Field("parallaxStrength", &ParallaxLayer::parallaxStrength);
    registry.Add<BindToEdges>("BindToEdges")
        .Field("left", &BindToEdges::left)
        .Field("top", &BindToEdges::top)
        .Field("right", &BindToEdges::right)
        .Field("bottom", &BindToEdges::bottom)
        .Field("margin", &BindToEdges::margin);
    registry.Enum<FingerGuideWaypoint::EventType>("FingerGuideWaypoint.EventType",
                                                  {{"PASS_THROUGH", 0}, {"TAP", 1}, {"HOLD", 2}});
    registry.Add<FingerGuideWaypoint>("FingerGuideWaypoint")
        .Field("orderNumber", &FingerGuideWaypoint::orderNumber)
        .Field("eventType", &FingerGuideWaypoint::eventType);
    registry.Add<FingerGuide>("FingerGuide")
        .Field("disableInputWhenGuiding", &FingerGuide::disableInputWhenGuiding)
        .Field("repeat", &FingerGuide::repeat)
        .Field("playAtStart", &FingerGuide::playAtStart)
        .Field("currentWaypoint", &FingerGuide::currentWaypoint)
        .Method("Begin", &FingerGuide::Begin);
    registry.Enum<DragObservingFingerGuide::Type>("DragObservingFingerGuide.Type",
                                                  {{"DRAG_BEGIN", 0}, {"DRAG_END", 1}});
    registry.Add<DragObservingFingerGuide>("DragObservingFingerGuide")
        .Field("draggableContainer", &DragObservingFingerGuide::draggableContainer)
        .Field("draggableRigidBodies", &DragObservingFingerGuide::draggableRigidBodies)
        .Field("type", &DragObservingFingerGuide::type);
    registry.Add<TouchObservingFingerGuide>("TouchObservingFingerGuide")
        .Field("observedObject", &TouchObservingFingerGuide::observedObject)
        .Field("requiresTouchUp", &TouchObservingFingerGuide::requiresTouchUp);
}

}  // namespace game
