// A tappable scene icon: loads the masked picture of its scene, pops up after a delay, bounces
// when tapped and reports the choice; the completion overlay's icons also change scene themselves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/app/ISceneIcon.h"
#include "game/app/IconType.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

// Listeners receive the icon's type and its scene name (empty above HOME_SCENE).
using HomeSceneIconEvent = engine::Event<IconType, std::string>;

class HomeSceneAnimatedIcon : public engine::Component, public ITouchable, public ISceneIcon {
public:
    static constexpr const char* kMaskTag = "HomeSceneIconSpriteMask";
    static constexpr float kAppearSeconds = 0.8f;
    static constexpr float kTapCooldownSeconds = 1.0f;
    static constexpr float kBounceDelaySeconds = 0.1f;
    static constexpr float kBounceSeconds = 0.5f;
    static constexpr float kBounceScale = 1.2f;

    // Scene data.
    engine::Ref<engine::AudioSource> tapSound;
    std::string normalTapSound;  // the clip given to tapSound before each tap sound
    IconType iconType = IconType::FOREST_SCENE;
    engine::Ref<engine::Object> iconContentContainer;
    float appearDelay = 0;
    bool tappingEnabled = true;
    bool changeSceneBySelf = false;
    int orderNumber = 1;

    // State.
    float startScale = 1;
    std::string shownResource;  // icon template path of the content now shown
    bool tapCooldown = false;
    HomeSceneIconEvent onHomeSceneIconSelected;
    std::map<IconType, std::string> iconTypeToResource;

    HomeSceneAnimatedIcon();

    // The activity scenes, 0 up in order.
    static std::vector<IconType> GetAllIconTypes() { return IconTypes::Activities(); }

    void Appear();
    // Stops a pop-up still waiting for its delay (an icon that shrinks away must not pop up again).
    void CancelAppear();
    void UpdateSpriteIfNeeded();
    void ConfigureMaskingParameters(engine::Object& content);

    void OnStart() override;
    void Update() override;
    void OnTouchUp(bool countsAsTap) override;
    void ShowScene(IconType type) override { iconType = type; }

private:
    engine::RoutineHandle appear_;
    // Whether content has been asked for since the last change of iconType; a type with no
    // template then stays empty with a single error line instead of one every frame.
    bool contentRequested_ = false;
};

}  // namespace game
