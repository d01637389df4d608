// A shy forest animal: it sits in one of the scene's hiding places; found by a tap on that place
// it hops out, shows a heart and makes its sound, and after a while slips into another hiding
// place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class HideableCharacterBehavior;
class ICharacterHideSpot;

class ShyCharacterScript : public engine::Component {
public:
    float hopDistance = 1.6f;     // how far it hops out to the side of its hiding place
    float stayOutSeconds = 8;     // then it hides again
    bool isHidden = false;
    int timesFound = 0;

    void OnStart() override;

private:
    void HideSomewhere();
    void OnDiscovered();
    engine::Routine HideAgainLater();

    engine::Ref<engine::Object> homeParent_;  // where it lives while out of hiding
    engine::Ref<ICharacterHideSpot> lastSpot_;
    int sortingOrder_ = 0;
    RequiredSkeleton skeleton_;
};

}  // namespace game
