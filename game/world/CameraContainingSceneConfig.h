// What other components of an activity scene look up about it: its bounds, the camera's
// post-processing and the default wander areas of flying and walking characters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SceneBounds;

struct CameraContainingSceneConfig {
    engine::Ref<SceneBounds> sceneBounds;
    // The post-processing component of the main camera (empty while the scene has none).
    engine::Ref<engine::Component> postProcess;
    engine::Ref<engine::Object> defaultFlyingArea;
    engine::Ref<engine::Object> defaultWalkingArea;

    // Shallow: the copy names the same objects.
    CameraContainingSceneConfig Clone() const { return *this; }
};

}  // namespace game
