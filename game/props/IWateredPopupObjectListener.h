// Told when a popup object starts to appear.
#pragma once

namespace game {

class WateredPopupObject;

class IWateredPopupObjectListener {
public:
    virtual ~IWateredPopupObjectListener() = default;
    virtual void OnAppear(WateredPopupObject& popupObject) = 0;
};

}  // namespace game
