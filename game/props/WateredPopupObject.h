// Something hidden that springs up to its size when the watering has gone far enough (the flowers
// of the watering game). It starts at scale zero.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class IWateredPopupObjectListener;

class WateredPopupObject : public engine::Component {
public:
    static constexpr float kAppearSeconds = 0.5f;

    int orderOfAppearance = 0;
    engine::Ref<IWateredPopupObjectListener> listener;  // may be empty
    engine::Vec2 originalScale{1, 1};

    void Appear();
    bool HasAppeared() const { return appeared_; }

    void OnCreate() override;

private:
    bool appeared_ = false;
};

}  // namespace game
