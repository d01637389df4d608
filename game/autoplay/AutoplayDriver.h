// grove --autoplay: plays the road of one tap by itself. Start, intro, main menu, home, an icon,
// its scene (played by touch by the scene's player, as a child would), the overlay and home again,
// until every activity scene has been played once. When drawing offscreen it saves a picture of
// each step. With a script doing the taps on the road, it plays by touch each activity scene the
// script opens. It never reports a completion itself: only a player's touches finish a scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/app/IconType.h"
#include "game/autoplay/ScenePlayer.h"

namespace engine {
class World;
}

namespace game {

class AutoplayDriver : public engine::Component {
public:
    // Time in a scene, and on screens, before a picture.
    static constexpr float kSecondsInScene = 3;
    static constexpr float kSecondsOnHome = 2.2f;
    static constexpr float kSecondsOnOverlay = 2.2f;
    static constexpr float kSceneTimeoutSeconds = 30;
    // The app's exit code when a scene could not be finished.
    static constexpr int kExitSceneNotFinished = 3;

    // Empty: no pictures.
    std::string screenshotDir;
    // A script does the taps on the road: only play the activity scenes it opens.
    bool followScript = false;
    // Who plays each scene: the scenes' own players (tests of the road give stand-in scenes their
    // stand-in players).
    ScenePlayer (*playerFor)(IconType) = ScenePlayerFor;

    std::vector<IconType> played;
    // Scenes with no player, or whose player did not finish them within its time limit.
    std::vector<IconType> failed;
    int shotCount = 0;
    // Set once every scene has been played (or tried): the app then ends the run.
    bool finished = false;

    // Makes the driver on an object of its own that survives scene loads.
    static AutoplayDriver* Create(engine::World& world, std::string screenshotDir,
                                  bool followScript);

    void OnStart() override;

    // A scene's player keeps a picture of what it made happen (the forest's reactions): saved as
    // the driver's next step when a driver runs, nothing otherwise.
    static void SavePicture(engine::World& world, const std::string& name);

private:
    engine::Routine Play();
    engine::Routine FollowScript();
    engine::Routine PlayScene(IconType type);
    // Plays the shown scene with its player until its completion overlay (the forest, which has
    // none: until the player ends) or the player's time limit; a scene left unfinished is logged
    // and counted in `failed`.
    engine::Routine RunPlayer(IconType type);
    engine::Routine WaitForScene(std::string sceneName);
    engine::Routine Tap(engine::Vec3 worldPoint);
    void Shot(const std::string& name);
    bool SceneIsShown(const std::string& sceneName) const;
    // Where the last wait for a scene ended up.
    bool waitSucceeded_ = false;
    bool reportedShotFailure_ = false;
};

}  // namespace game
