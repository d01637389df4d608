// Registers the home scene components (the hub, its memory, stars and buttons, the scene icon and
// IconType) for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/IconType.h"
#include "game/home/EarnedStarsContainer.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/home/HomeSceneBgAlpha.h"
#include "game/home/HomeSceneMemory.h"
#include "game/home/HomeSceneReloadScenesButton.h"
#include "game/home/ParentSoundSwitch.h"
#include "game/home/WashFreeCopy.h"
#include "game/input/SceneBounds.h"

namespace game {

void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    std::vector<std::pair<std::string, int>> iconTypes;
    for (const IconTypeEntry& e : IconTypes::Table())
        iconTypes.emplace_back(e.name, static_cast<int>(e.type));
    registry.Enum<IconType>("IconType", iconTypes);

    registry.Add<ParentSoundSwitch>("ParentSoundSwitch").Field("soundOnSound", &ParentSoundSwitch::soundOnSound);
    registry.Add<WashFreeCopy>("WashFreeCopy")
        .Field("picture", &WashFreeCopy::picture)
        .Field("size", &WashFreeCopy::size)
        .Field("canvasOrder", &WashFreeCopy::canvasOrder);
    registry.Add<HomeSceneAnimatedIcon>("HomeSceneAnimatedIcon")
        .Field("tapSound", &HomeSceneAnimatedIcon::tapSound)
        .Field("normalTapSound", &HomeSceneAnimatedIcon::normalTapSound)
        .Field("iconType", &HomeSceneAnimatedIcon::iconType)
        .Field("iconContentContainer", &HomeSceneAnimatedIcon::iconContentContainer)
        .Field("appearDelay", &HomeSceneAnimatedIcon::appearDelay)
        .Field("tappingEnabled", &HomeSceneAnimatedIcon::tappingEnabled)
        .Field("changeSceneBySelf", &HomeSceneAnimatedIcon::changeSceneBySelf)
        .Field("orderNumber", &HomeSceneAnimatedIcon::orderNumber)
        .Field("startScale", &HomeSceneAnimatedIcon::startScale)
        .Field("shownResource", &HomeSceneAnimatedIcon::shownResource)
        .Field("tapCooldown", &HomeSceneAnimatedIcon::tapCooldown)
        .Field("onHomeSceneIconSelected", &HomeSceneAnimatedIcon::onHomeSceneIconSelected)
        .Method("Appear", &HomeSceneAnimatedIcon::Appear);
    registry.Add<HomeSceneMemory>("HomeSceneMemory")
        .Field("totalNumberOfScenes", &HomeSceneMemory::totalNumberOfScenes)
        .Field("latestShuffles", &HomeSceneMemory::latestShuffles);
    registry.Add<HomeSceneAnimated>("HomeSceneAnimated")
        .Field("sceneIconTemplate", &HomeSceneAnimated::sceneIconTemplate)
        .Field("sceneBounds", &HomeSceneAnimated::sceneBounds)
        .Field("iconContainer", &HomeSceneAnimated::iconContainer)
        .Field("disappearingIconsContainer", &HomeSceneAnimated::disappearingIconsContainer)
        .Field("reloadScenesButton", &HomeSceneAnimated::reloadScenesButton)
        .Field("background", &HomeSceneAnimated::background)
        .Field("earnedStarsContainer", &HomeSceneAnimated::earnedStarsContainer)
        .Field("starMoveSound", &HomeSceneAnimated::starMoveSound)
        .Field("starSpendSound", &HomeSceneAnimated::starSpendSound)
        .Field("dayBackground", &HomeSceneAnimated::dayBackground)
        .Field("nightBackground", &HomeSceneAnimated::nightBackground)
        .Field("upperRowY", &HomeSceneAnimated::upperRowY)
        .Field("lowerRowY", &HomeSceneAnimated::lowerRowY)
        .Field("iconDistanceX", &HomeSceneAnimated::iconDistanceX)
        .Field("firstIconDistance", &HomeSceneAnimated::firstIconDistance)
        .Field("buttonsEnabled", &HomeSceneAnimated::buttonsEnabled)
        .Method("SetupIcons", &HomeSceneAnimated::SetupIcons)
        .Method("OnReloadScenesRequest", &HomeSceneAnimated::OnReloadScenesRequest);
    registry.Add<HomeSceneReloadScenesButton>("HomeSceneReloadScenesButton")
        .Field("tapCooldown", &HomeSceneReloadScenesButton::tapCooldown);
    registry.Add<EarnedStarsContainer>("EarnedStarsContainer")
        .Field("starSprite", &EarnedStarsContainer::starSprite)
        .Method("ResetContents", &EarnedStarsContainer::ResetContents)
        .Method("Appear", &EarnedStarsContainer::Appear);
    registry.Add<HomeSceneBgAlpha>("HomeSceneBgAlpha");
}

}  // namespace game
