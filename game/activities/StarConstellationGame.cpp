/*
 * Runs the constellation levels as a chain in which each level starts its successor. StartLevel
 * removes the current constellation, instantiates the next and hands it a completion callback that
 * calls StartLevel again with the following number. Running past the last template ends the chain
 * with a sound and the completion report.
 */
#include "game/activities/StarConstellationGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/activities/StarConstellationScript.h"
#include "game/app/IconType.h"
#include "game/input/InputController.h"

namespace game {

void StarConstellationGame::OnStart() {
    StartLevel(level);
}

void StarConstellationGame::StartLevel(int newLevel) {
    if (engine::Object* old = currentConstellation.get()) world().Destroy(old);
    currentConstellation = nullptr;
    // With three templates, levels 0 to 2 are played and 3 finishes the game; an empty list
    // finishes it at once. The level field then keeps its last value.
    if (newLevel >= static_cast<int>(constellationTemplates.size())) {
        OnGameFinished();
        return;
    }
    // Stored before the callback is set up: the callback reads this field when it runs, so it must
    // hold the level being played.
    level = newLevel;
    engine::Object* constellation =
        world().Instantiate(constellationTemplates[static_cast<size_t>(newLevel)], containerObject.get());
    if (!constellation) {
        world().log().Error("StarConstellationGame on \"" + object().path() + "\": level " +
                            std::to_string(newLevel) + " could not be made");
        return;
    }
    constellation->SetLocalPosition({0, 0, 0});
    currentConstellation = constellation;
    if (auto* script = constellation->GetComponent<StarConstellationScript>())
        script->completionListener = [this] { StartLevel(level + 1); };
    else
        world().log().Error("StarConstellationGame on \"" + object().path() + "\": level " +
                            std::to_string(newLevel) + " has no StarConstellationScript");
    // The level's own stars are draggable: the input controller only hears listeners it gathered.
    if (engine::Camera* camera = engine::Camera::main(world()))
        if (auto* input = camera->object().GetComponent<InputController>()) input->UpdateListeners();
}

void StarConstellationGame::OnGameFinished() {
    if (auto* sound = finishedSound.get()) sound->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::NIGHT_ACTIVITY_SCENE);
}

}  // namespace game
