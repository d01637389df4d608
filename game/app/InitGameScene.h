// The start scene's intro: loads "MainMenu" in the background with its activation held while the
// intro clip plays, and lets it in when the clip ends or fails.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneLoadOperation;
class VideoPlayer;
}  // namespace engine

namespace game {

class InitGameScene : public engine::Component {
public:
    static constexpr const char* kMenuScene = "MainMenu";

    // Scene data: the player and the clip given to it at start ("Intro/IntroTitle").
    engine::Ref<engine::VideoPlayer> introPlayer;
    std::string introClip;

    std::shared_ptr<engine::SceneLoadOperation> sceneLoadOperation;
    bool isVideoCompleted = false;

    // Lets the held main menu in now (for a skip control in data).
    void AllowSceneToLoad();
    // Lets it in only when the intro has ended.
    void AllowSceneToLoadAfterVideo();

    void OnStart() override;

private:
    void OnVideoEnded();
    void OnVideoError(const std::string& message);
};

}  // namespace game
