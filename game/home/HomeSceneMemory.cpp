/*
 * Filters the full activity list against the icons already recorded and records those of each new
 * screen. GetIconsNotYetShuffled only reads candidates, so a caller must pass its choice to
 * SetLatestShuffle for it to count.
 */
#include "game/home/HomeSceneMemory.h"

#include <algorithm>

#include "engine/world/World.h"
#include "game/home/HomeSceneAnimatedIcon.h"

namespace game {

void HomeSceneMemory::OnStart() {
    world().DontDestroyOnLoad(&object());
}

std::vector<IconType> HomeSceneMemory::GetIconsNotYetShuffled(int minimumRequiredItems) {
    auto remaining = [this] {
        std::vector<IconType> list = HomeSceneAnimatedIcon::GetAllIconTypes();
        std::erase_if(list, [this](IconType t) {
            return std::find(latestShuffles.begin(), latestShuffles.end(), t) != latestShuffles.end();
        });
        return list;
    };
    std::vector<IconType> list = remaining();
    if (static_cast<int>(list.size()) >= minimumRequiredItems) return list;
    world().log().Error("Ran out of shufflable icon types. Clearing all.");
    latestShuffles.clear();
    // Asking for more than there are scenes must not loop for ever: the full list is all there is.
    return remaining();
}

void HomeSceneMemory::SetLatestShuffle(const std::vector<IconType>& shuffle) {
    // With 12 scenes and three icons a screen, the fourth screen gives 9 + 3 = 12 and clears the
    // list; its own three are then stored, so they sit out the next pick.
    if (static_cast<int>(latestShuffles.size() + shuffle.size()) >= totalNumberOfScenes) {
        world().log().Debug("HOME SCENE: Restarting shuffle. All items shuffled.");
        latestShuffles.clear();
    }
    latestShuffles.insert(latestShuffles.end(), shuffle.begin(), shuffle.end());
}

}  // namespace game
