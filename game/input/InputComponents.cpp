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

namespace {

// The quoted names are separate from the C++ ones: renaming a class does not change them, and
// changing one cuts off any scene data that still uses the old name.
void RegisterDragging(engine::ComponentRegistry& registry) {
    registry.Add<DraggingManager>("DraggingManager");
    registry.Add<DraggableRigidBody>("DraggableRigidBody")
        .Field(FIELD(DraggableRigidBody, customDragCollider))
        .Field(FIELD(DraggableRigidBody, isDraggingEnabled));
    registry.Add<StayOnObject>("StayOnObject")
        .Field(FIELD(StayOnObject, target))
        .Field(FIELD(StayOnObject, offset));
    // Only the axis switches are registered. The references, delta and initialOffset are left out;
    // initialOffset is camera minus object at drag start, so a value from scene data would have no
    // meaning.
    registry.Add<FollowRigidBodyWhenDragged>("FollowRigidBodyWhenDragged")
        .Field(FIELD(FollowRigidBodyWhenDragged, followX))
        .Field(FIELD(FollowRigidBodyWhenDragged, followY));
    // The numbers are written out by hand, so reordering the enumerators means updating this list
    // as well.
    registry.Enum<DraggableMovementBehavior::BasedOnCoordinate>(
        "DraggableMovementBehavior.BasedOnCoordinate",
        {{"WORLD_POSITION", 0}, {"SCREEN_POSITION", 1}, {"VIEWPORT_POSITION", 2}});
    registry.Add<DraggableMovementBehavior>("DraggableMovementBehavior")
        .Field(FIELD(DraggableMovementBehavior, IsDraggingEnabled))
        .Field(FIELD(DraggableMovementBehavior, coordinateSystem));
}

void RegisterTouching(engine::ComponentRegistry& registry) {
    // enabledTouchRoot may stay empty: InsideTouchRoot then accepts every touchable.
    // UpdateListeners is registered as a method because listeners created after the last rebuild
    // hear nothing until it runs again.
    registry.Add<InputController>("InputController")
        .Field(FIELD(InputController, enabledTouchRoot))
        .Method("UpdateListeners", &InputController::UpdateListeners);

    registry.Add<TappableObject>("TappableObject")
        .Field(FIELD(TappableObject, onTapped))
        .Field(FIELD(TappableObject, tapsEnabled));
    registry.Add<TappableRigidBody>("TappableRigidBody")
        .Field(FIELD(TappableRigidBody, tappedAudioClip));
    // Registered without fields, so this entry gives scene data no values to set on the component.
    registry.Add<DelegateTouchable>("DelegateTouchable");
    registry.Add<TouchArea>("TouchArea").Field(FIELD(TouchArea, target));
    registry.Add<DelegateTrigger>("DelegateTrigger");
}

void RegisterCamera(engine::ComponentRegistry& registry) {
    // The numbers run clockwise, starting at the left edge.
    registry.Enum<CameraPanController::Edge>("CameraPanController.Edge",
                                             {{"LEFT", 0}, {"TOP", 1}, {"RIGHT", 2}, {"BOTTOM", 3}});
    // An enabled FollowedByCamera also calls SetCameraPanningEnabledAll, passing false in each
    // Update, so a call with true made elsewhere is followed by another false on the next frame.
    registry.Add<CameraPanController>("CameraPanController")
        .Field(FIELD(CameraPanController, allowPanX))
        .Field(FIELD(CameraPanController, allowPanY))
        .Field(FIELD(CameraPanController, maxCameraPositionSmoothing))
        .Field(FIELD(CameraPanController, deccelerationTime))
        .Field(FIELD(CameraPanController, normalOrtographicSize))
        .Method("AlignToBoundsEdge", &CameraPanController::AlignToBoundsEdge)
        .Method("SetCameraPanningEnabledAll", &CameraPanController::SetCameraPanningEnabledAll);
    // The box itself, customBounds and the renderer list are not registered; a fixed box is set
    // from code through SetBounds.
    registry.Add<SceneBounds>("SceneBounds")
        .Field(FIELD(SceneBounds, boundToObject))
        .Field(FIELD(SceneBounds, automaticBounds));
    // With the defaults the camera rests while the object is between 0.4 and 0.8 across the view
    // and between 0.2 and 0.8 up it. If opposite margins add up to more than 1 they overlap, and
    // there left and bottom win because Update tests them first. The camera and its controller
    // have no entry here; OnStart looks them up.
    registry.Add<FollowedByCamera>("FollowedByCamera")
        .Field(FIELD(FollowedByCamera, marginLeftFraction))
        .Field(FIELD(FollowedByCamera, marginRightFraction))
        .Field(FIELD(FollowedByCamera, marginTopFraction))
        .Field(FIELD(FollowedByCamera, marginBottomFraction))
        .Field(FIELD(FollowedByCamera, followX))
        .Field(FIELD(FollowedByCamera, followY))
        .Field(FIELD(FollowedByCamera, isEnabled));
    // At the default 0.75, a camera move of 4 units sideways shifts the layer by 3.
    registry.Add<ParallaxLayer>("ParallaxLayer").Field(FIELD(ParallaxLayer, parallaxStrength));
    registry.Add<BindToEdges>("BindToEdges")
        .Field(FIELD(BindToEdges, left))
        .Field(FIELD(BindToEdges, top))
        .Field(FIELD(BindToEdges, right))
        .Field(FIELD(BindToEdges, bottom))
        .Field(FIELD(BindToEdges, margin));
}

void RegisterFingerGuides(engine::ComponentRegistry& registry) {
    registry.Enum<FingerGuideWaypoint::EventType>("FingerGuideWaypoint.EventType",
                                                  {{"PASS_THROUGH", 0}, {"TAP", 1}, {"HOLD", 2}});
    registry.Add<FingerGuideWaypoint>("FingerGuideWaypoint")
        .Field(FIELD(FingerGuideWaypoint, orderNumber))
        .Field(FIELD(FingerGuideWaypoint, eventType));
    registry.Add<FingerGuide>("FingerGuide")
        .Field(FIELD(FingerGuide, disableInputWhenGuiding))
        .Field(FIELD(FingerGuide, repeat))
        .Field(FIELD(FingerGuide, playAtStart))
        .Field(FIELD(FingerGuide, currentWaypoint))
        .Method("Begin", &FingerGuide::Begin);
    // As with the other enums here, these values must agree with the C++ enumerators, or a name
    // would select the wrong case.
    registry.Enum<DragObservingFingerGuide::Type>("DragObservingFingerGuide.Type",
                                                  {{"DRAG_BEGIN", 0}, {"DRAG_END", 1}});
    registry.Add<DragObservingFingerGuide>("DragObservingFingerGuide")
        .Field(FIELD(DragObservingFingerGuide, draggableContainer))
        .Field(FIELD(DragObservingFingerGuide, draggableRigidBodies))
        .Field(FIELD(DragObservingFingerGuide, type));
    registry.Add<TouchObservingFingerGuide>("TouchObservingFingerGuide")
        .Field(FIELD(TouchObservingFingerGuide, observedObject))
        .Field(FIELD(TouchObservingFingerGuide, requiresTouchUp));
}

}  // namespace

// The one function here with external linkage; the four helpers sit in an unnamed namespace. A new
// input component needs an entry in one of them, or this call leaves it out of the registry.
void RegisterInputComponents(engine::ComponentRegistry& registry) {
    RegisterTouching(registry);
    RegisterDragging(registry);
    RegisterCamera(registry);
    RegisterFingerGuides(registry);
}

}  // namespace game
