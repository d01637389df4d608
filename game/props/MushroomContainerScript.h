// Holds one mushroom and chooses its colours (a skin of the mushroom's skeleton).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class IMushroomListener;
class MushroomScript;

class MushroomContainerScript : public engine::Component {
public:
    enum class Skin { MUSHROOM_BROWN = 0, MUSHROOM_GREEN = 1, MUSHROOM_PURPLE = 2, _COUNT = 3 };

    Skin skin = Skin::MUSHROOM_BROWN;

    // "Mushroom01" to "Mushroom03"; "" for any other value.
    static std::string SkinName(Skin skin);

    void SetSkin(Skin s);
    void SetRandomSkin();
    void Appear();
    void SetMushroomListener(IMushroomListener* listener);
    void UpdateSkins();

    void OnStart() override { UpdateSkins(); }
    void OnEnable() override;

private:
    MushroomScript* Mushroom() const;
};

}  // namespace game
