// The home scene hub: shows three scene icons not shown lately in a zigzag row, swaps them on
// request, and when one is tapped moves it to the middle, flies a held star into it and opens
// its scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/app/IconType.h"
#include "game/home/HomeSceneReloadScenesButton.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SceneBounds;
class EarnedStarsContainer;
class HomeSceneMemory;
class HomeSceneAnimatedIcon;

class HomeSceneAnimated : public engine::Component, public HomeSceneReloadScenesButton::IListener {
public:
    static constexpr int kIconCount = 3;
    static constexpr float kAppearStaggerSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.4f;
    static constexpr float kMoveDelaySeconds = 0.5f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStarDelaySeconds = 0.5f;
    static constexpr float kStarFlySeconds = 0.5f;
    static constexpr float kStarSpendSeconds = 1.0f;
    static constexpr float kIconGrowSeconds = 6.0f;
    static constexpr float kReloadSeconds = 0.3f;
    // Half the width around the outer icons, and half the height, of the box the camera keeps to.
    static constexpr float kBoundsMarginX = 3;
    static constexpr float kBoundsHalfHeight = 5;

    // Scene data.
    engine::Template sceneIconTemplate;
    engine::Ref<SceneBounds> sceneBounds;
    engine::Ref<engine::Object> iconContainer;
    engine::Ref<engine::Object> disappearingIconsContainer;
    engine::Ref<HomeSceneReloadScenesButton> reloadScenesButton;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<EarnedStarsContainer> earnedStarsContainer;
    engine::Ref<engine::AudioSource> starMoveSound;
    engine::Ref<engine::AudioSource> starSpendSound;
    std::string dayBackground, nightBackground;
    float upperRowY = 2;
    float lowerRowY = -2;
    float iconDistanceX = 4;
    float firstIconDistance = 0;

    // State.
    bool buttonsEnabled = true;
    engine::Bounds iconBounds;
    engine::Ref<HomeSceneMemory> homeSceneMemory;

    void SetupIcons();
    void DisplayIcons(const std::vector<IconType>& scenes);
    void OnHomeSceneIconSelected(IconType iconType, std::string sceneName);
    void SpendStarAndOpenScene(std::string sceneName, HomeSceneAnimatedIcon* icon);
    void OnReloadScenesRequest() override;

    // The icons now shown, in row order.
    std::vector<HomeSceneAnimatedIcon*> ShownIcons() const;

    void OnCreate() override;
    void OnStart() override;

private:
    void ChangeScene(const std::string& sceneName);
    // The scene change, then the spent star and the played game, as one step.
    void OpenSceneSpendingStar(const std::string& sceneName);
};

}  // namespace game
