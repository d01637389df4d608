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

// Ties each component type to the quoted name the registry knows it by, then chains on the fields
// and methods open to scene data. The quoted names are separate from the C++ ones: a class can be
// renamed freely, but changing its string cuts off data that still uses the old name. A member
// left out of a chain is not exposed here and keeps its C++ default until code sets it.
void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    // Built from the IconTypes table rather than listed by hand, so a new entry there is
    // registered without a change here. The cast is needed because the list pairs each name with a
    // plain int.
    std::vector<std::pair<std::string, int>> iconTypes;
    for (const IconTypeEntry& e : IconTypes::Table())
        iconTypes.emplace_back(e.name, static_cast<int>(e.type));
    registry.Enum<IconType>("IconType", iconTypes);

    registry.Add<ParentSoundSwitch>("ParentSoundSwitch").Field(FIELD(ParentSoundSwitch, soundOnSound));
    registry.Add<WashFreeCopy>("WashFreeCopy")
        .Field(FIELD(WashFreeCopy, picture))
        .Field(FIELD(WashFreeCopy, size))
        .Field(FIELD(WashFreeCopy, canvasOrder));
    registry.Add<HomeSceneAnimatedIcon>("HomeSceneAnimatedIcon")
        .Field(FIELD(HomeSceneAnimatedIcon, tapSound))
        .Field(FIELD(HomeSceneAnimatedIcon, normalTapSound))
        .Field(FIELD(HomeSceneAnimatedIcon, iconType))
        .Field(FIELD(HomeSceneAnimatedIcon, iconContentContainer))
        .Field(FIELD(HomeSceneAnimatedIcon, appearDelay))
        .Field(FIELD(HomeSceneAnimatedIcon, tappingEnabled))
        .Field(FIELD(HomeSceneAnimatedIcon, changeSceneBySelf))
        .Field(FIELD(HomeSceneAnimatedIcon, orderNumber))
        .Field(FIELD(HomeSceneAnimatedIcon, startScale))
        .Field(FIELD(HomeSceneAnimatedIcon, shownResource))
        .Field(FIELD(HomeSceneAnimatedIcon, tapCooldown))
        .Field(FIELD(HomeSceneAnimatedIcon, onHomeSceneIconSelected))
        .Method("Appear", &HomeSceneAnimatedIcon::Appear);
    registry.Add<HomeSceneMemory>("HomeSceneMemory")
        .Field(FIELD(HomeSceneMemory, totalNumberOfScenes))
        .Field(FIELD(HomeSceneMemory, latestShuffles));
    registry.Add<HomeSceneAnimated>("HomeSceneAnimated")
        .Field(FIELD(HomeSceneAnimated, sceneIconTemplate))
        .Field(FIELD(HomeSceneAnimated, sceneBounds))
        .Field(FIELD(HomeSceneAnimated, iconContainer))
        .Field(FIELD(HomeSceneAnimated, disappearingIconsContainer))
        .Field(FIELD(HomeSceneAnimated, reloadScenesButton))
        .Field(FIELD(HomeSceneAnimated, background))
        .Field(FIELD(HomeSceneAnimated, earnedStarsContainer))
        .Field(FIELD(HomeSceneAnimated, starMoveSound))
        .Field(FIELD(HomeSceneAnimated, starSpendSound))
        .Field(FIELD(HomeSceneAnimated, dayBackground))
        .Field(FIELD(HomeSceneAnimated, nightBackground))
        .Field(FIELD(HomeSceneAnimated, upperRowY))
        .Field(FIELD(HomeSceneAnimated, lowerRowY))
        .Field(FIELD(HomeSceneAnimated, iconDistanceX))
        .Field(FIELD(HomeSceneAnimated, firstIconDistance))
        .Field(FIELD(HomeSceneAnimated, buttonsEnabled))
        .Method("SetupIcons", &HomeSceneAnimated::SetupIcons)
        .Method("OnReloadScenesRequest", &HomeSceneAnimated::OnReloadScenesRequest);
    registry.Add<HomeSceneReloadScenesButton>("HomeSceneReloadScenesButton")
        .Field(FIELD(HomeSceneReloadScenesButton, tapCooldown));
    // Of the container's data only the picture is exposed; starObjects is left out because
    // ResetContents rebuilds it at run time. ResetContents also schedules Appear by itself after
    // half a second, so whatever calls the first by name does not need to call the second as well.
    registry.Add<EarnedStarsContainer>("EarnedStarsContainer")
        .Field(FIELD(EarnedStarsContainer, starSprite))
        .Method("ResetContents", &EarnedStarsContainer::ResetContents)
        .Method("Appear", &EarnedStarsContainer::Appear);
    // Registered without fields or methods: it can be named, but this entry offers nothing to set
    // or call.
    registry.Add<HomeSceneBgAlpha>("HomeSceneBgAlpha");
}

}  // namespace game
