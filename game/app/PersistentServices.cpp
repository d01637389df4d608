#include "game/app/PersistentServices.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/world/World.h"
#include "game/world/WorldTime.h"

namespace game {

namespace {

// Looks only at the entry's own component list and matches type names exactly, so renaming one of
// these types in scene data means changing it here too.
bool CarriesAService(const engine::DataNode& entry) {
    const engine::DataNode components = entry.Get("components");
    for (size_t i = 0; i < components.Size(); ++i) {
        const std::string type = components[i].Get("type").AsString();
        if (type == "Global" || type == "BackgroundMusicManager" || type == "HomeSceneMemory") return true;
    }
    return false;
}

}  // namespace

bool PersistentServices::Start(engine::World& world, const std::string& firstScene) {
    const auto& scenes = world.resources().project().scenes;
    if (scenes.empty()) return false;
    std::string error;
    auto doc = engine::JsonDocument::Load(world.resources().ScenePath(scenes.front()), &error);
    auto first = engine::JsonDocument::Load(world.resources().ScenePath(firstScene), &error);
    if (!doc || !first) {
        world.log().Error("the persistent services cannot be started: " + error);
        return false;
    }
    std::set<std::string> ownObjects;
    const engine::DataNode firstObjects = engine::DataNode::Root(*first).Get("objects");
    for (size_t i = 0; i < firstObjects.Size(); ++i)
        ownObjects.insert(firstObjects[i].Get("name").AsString());
    engine::SceneBuilder builder(world, doc->sourceName());
    world.BeginBatch();
    builder.BuildScene(engine::DataNode::Root(*doc), [&](const engine::DataNode& entry) {
        return CarriesAService(entry) && !ownObjects.count(entry.Get("name").AsString());
    });
    builder.Finish();
    world.EndBatch();
    // Their own start steps mark them too, but the first scene is loaded before any start step.
    for (engine::Object* o : builder.roots()) world.DontDestroyOnLoad(o);
    // Coming from the hub, the services have started (the first season, the clock at the
    // device's time) and the clock has told the time of day before a scene is built. Started
    // here, before the first scene, a season or time the scene sets at its creation or start
    // is not overwritten by the start-up's own, and the scene reads the phase of day it will
    // have on its first frame.
    world.RunPendingStarts();
    if (WorldTime* clock = world.FindObjectOfType<WorldTime>()) clock->NotifyObservers();
    return true;
}

}  // namespace game
