// Which scene icons the home scene showed lately, kept for the whole run on one object tagged
// "HomeSceneMemory", so every scene comes round once in each cycle of screens.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/app/IconType.h"

namespace game {

class HomeSceneMemory : public engine::Component {
public:
    static constexpr const char* kTag = "HomeSceneMemory";

    // The size of one full cycle.
    int totalNumberOfScenes = IconTypes::kActivitySceneCount;
    // The icons shown since the last restart, in the order shown.
    std::vector<IconType> latestShuffles;

    // The activity scenes not shown since the last restart. With fewer than minimumRequiredItems
    // left the memory restarts (logged as an error) and every scene is a candidate again.
    std::vector<IconType> GetIconsNotYetShuffled(int minimumRequiredItems);
    // Appends a screen's icons; a screen that completes the cycle restarts the memory first.
    void SetLatestShuffle(const std::vector<IconType>& shuffle);
    std::vector<IconType> ShuffledItems() const { return latestShuffles; }

    // The memory outlives the home scene.
    void OnStart() override;
};

}  // namespace game
