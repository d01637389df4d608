// The setup of an activity scene, on its configuration object (tagged "SceneConfig"): gathers
// the scene's config when it wakes and points the world clock at the new scene's observers.
#pragma once

#include "engine/core/Component.h"
#include "engine/world/World.h"
#include "game/world/CameraContainingSceneConfig.h"

namespace game {

class SceneCompletionManager;

class CameraContainingSceneSetup : public engine::Component {
public:
    static constexpr const char* SCENE_CONFIG_TAG = "SceneConfig";

    CameraContainingSceneConfig config;
    // Scenes without wandering characters set this to skip the wander area checks.
    bool disableWanderAreas = false;

    const CameraContainingSceneConfig& GetConfig() const { return config; }

    // The config of the setup on the object tagged "SceneConfig"; null when there is none.
    static const CameraContainingSceneConfig* FindConfig(engine::World& world);
    static CameraContainingSceneSetup* Find(engine::World& world);
    // The completion manager on the "SceneConfig" object. A template so that this header need
    // not know the manager: a caller includes its header and calls it with no arguments given.
    template <class Manager = SceneCompletionManager>
    static Manager* GetSceneCompletionManager(engine::World& world) {
        engine::Object* o = world.FindWithTag(SCENE_CONFIG_TAG);
        return o ? o->GetComponent<Manager>() : nullptr;
    }

    void OnCreate() override;
};

}  // namespace game
