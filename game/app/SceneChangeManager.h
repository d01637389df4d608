// Animated scene changes: a dissolve panel slides in from the right and fades up, the new scene
// loads behind it, and once it is active the panel slides out to the left and fades away.
// Touch input is off from the start of a change until the new scene shows. Two panels are used
// in turn, so a change requested while another runs has a panel of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace engine {
class SceneLoadOperation;
}

namespace game {

class SceneChangeManager : public engine::Component {
public:
    static constexpr int kPanelCount = 2;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kSlideInSeconds = 0.8f;
    static constexpr float kLoadHoldSeconds = 0.8f;
    static constexpr float kHoldBeforeDissolveSeconds = 0.5f;
    static constexpr float kSlideOutSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 1.5f;

    // Scene data: a full-screen canvas whose direct child "DissolvePanel" carries an image.
    engine::Template transitionCanvasTemplate;

    std::vector<engine::Ref<engine::Object>> transitionCanvases;
    std::vector<engine::Ref<engine::Object>> dissolvePanels;
    // Changes begun so far; selects the panel.
    int transitionCount = 0;

    // Starts a change and returns at once; every call starts one. A scene that is not part of the
    // build logs "ERROR: ", loads nothing, and the panel dissolves out so input comes back.
    void ChangeSceneAnimated(std::string sceneName);
    // The new scene has been allowed to activate.
    void OnTransitionMiddlePoint(engine::Ref<engine::Object> dissolvePanel);
    // Holds the load's activation for at least 0.8 s, then until it is read (progress 0.9),
    // then allows it and calls completion in the same frame.
    engine::Routine WaitForSceneLoad(std::shared_ptr<engine::SceneLoadOperation> loadOperation,
                                     std::string sceneName, std::function<void()> completion);
    // After 0.5 s: input back on, the panel slides off the left edge and fades away.
    void DissolveOut(engine::Ref<engine::Object> dissolvePanel);

    // The background loads of changes not yet active (tests wait for their reads; probes).
    const std::vector<std::shared_ptr<engine::SceneLoadOperation>>& loadOperations() const { return loads_; }
    // Tests: while this returns true a finished load still counts as not yet read.
    std::function<bool(const std::string& sceneName)> holdLoadForTests;

    // Creates the two canvases from the template and keeps them across scene loads.
    void OnStart() override;

private:
    void StartLoad(const std::string& sceneName, engine::Ref<engine::Object> panel);
    void SetInputEnabledIfControlled(bool enabled);

    std::vector<std::shared_ptr<engine::SceneLoadOperation>> loads_;
};

}  // namespace game
