// grove --autoplay: plays the road of one tap by itself. Start, intro, main menu, home, an icon,
// its scene (played by touch by the scene's player; a scene with no player yet has its completion
// reported here), the overlay and home again, until every activity scene has been played once. When
// drawing offscreen it saves a picture of each step. With a script doing the taps it only
// reports the completions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/home/IconType.h"

namespace engine {
class World;
}

namespace game {

class AutoplayDriver : public engine::Component {
public:
    // Time in a scene before its completion is reported, and on screens before a picture.
    static constexpr float kSecondsInScene = 3;
    static constexpr float kSecondsOnHome = 2.2f;
    static constexpr float kSecondsOnOverlay = 2.2f;
    static constexpr float kSceneTimeoutSeconds = 30;
    // The app's exit code when a scene could not be finished.
    static constexpr int kExitSceneNotFinished = 3;

    // Empty: no pictures.
    std::string screenshotDir;
    // A script does the taps: only report each activity scene's completion after a while.
    bool reportCompletionsOnly = false;
    // Play each scene with its player; off, every completion is reported (stand-in scenes).
    bool playScenes = true;

    std::vector<IconType> played;
    // Scenes whose player did not finish them within its time limit.
    std::vector<IconType> failed;
    int shotCount = 0;
    // Set once every scene has been played (or tried): the app then ends the run.
    bool finished = false;

    // Makes the driver on an object of its own that survives scene loads.
    static AutoplayDriver* Create(engine::World& world, std::string screenshotDir,
                                  bool reportCompletionsOnly);

    void OnStart() override;

    // A scene's player keeps a picture of what it made happen (the forest's reactions): saved as
    // the driver's next step when a driver runs, nothing otherwise.
    static void SavePicture(engine::World& world, const std::string& name);

private:
    engine::Routine Play();
    engine::Routine ReportCompletions();
    engine::Routine PlayScene(IconType type);
    engine::Routine WaitForScene(std::string sceneName);
    engine::Routine Tap(engine::Vec3 worldPoint);
    void Shot(const std::string& name);
    bool SceneIsShown(const std::string& sceneName) const;
    // Where the last wait for a scene ended up.
    bool waitSucceeded_ = false;
    bool reportedShotFailure_ = false;
};

}  // namespace game
