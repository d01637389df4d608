// At scene start, half of the time, hides a shy character made from its template in one of the
// scene's hiding places, picked at random.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace game {

class ICharacterHideSpot;

class HidingCharacterManager : public engine::Component {
public:
    static constexpr float kHideChance = 0.5f;  // a draw of this or more hides one

    engine::Ref<engine::Object> foregroundObjectContainer;
    engine::Template shyFlyTemplate;
    engine::Ref<engine::Object> flyAwayBounds;
    std::vector<ICharacterHideSpot*> characterHideSpots;  // found at start

    void OnStart() override;

private:
    void SpawnHiddenCharacter();
};

}  // namespace game
