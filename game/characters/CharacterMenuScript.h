// A character's small radial menu of icon buttons: pops open around the character with a short
// scale-and-fade, closes every other open menu, and tells its listener which button was pressed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/MenuButtonScript.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CharacterMenuScript : public engine::Component, public MenuButtonScript::Listener {
public:
    enum class Button : int32_t { HEART = 0, _COUNT = 1 };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnButtonPressed(Button button) = 0;
    };

    // A running show or hide: eased from `from` at `start` to `to` over `seconds`.
    struct AnimationCurve {
        double start = 0;
        float seconds = 0.3f;
        float from = 0, to = 0;
        float Evaluate(double now) const;
    };

    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr int kButtonOrder = 1000, kIconOrder = 1001;
    static constexpr const char* kIconChildName = "IconObject";

    engine::Template buttonTemplate;
    engine::Ref<Listener> listener;
    std::vector<Button> menuButtonConfig{Button::HEART};
    float menuRadius = 2.5f;
    bool isHidden = true;
    bool hasAnimationCurve = false;
    AnimationCurve animationCurve;
    // Its z is the menu's depth scale: 1, so the menu's transform stays invertible for touches.
    engine::Vec3 animationScaleVector{0, 0, 1};
    engine::Color animationColor{1, 1, 1, 0};
    std::array<std::string, 6> iconAssets{"CharacterMenuIcons/HeartIcon",   "CharacterMenuIcons/TeaCupIcon",
                                          "CharacterMenuIcons/HomeIcon",    "CharacterMenuIcons/PresentIcon",
                                          "CharacterMenuIcons/TreesIcon",   "CharacterMenuIcons/FindFriendsIcon"};
    std::vector<engine::Ref<engine::Object>> menuButtons;

    void Configure(std::vector<Button> buttons) { menuButtonConfig = std::move(buttons); }
    void setMenuRadius(float r) { menuRadius = r; }
    bool IsHidden() const { return isHidden; }
    void ShowAnimated();
    void HideAnimated();
    void OnPressed(int buttonId) override;
    // Opens a closed menu and closes an open one (what a tap on its owner does in scene data).
    void Toggle();

    void OnStart() override;
    void LateUpdate() override;

private:
    void Apply(float x);
    std::vector<engine::SpriteRenderer*> renderers_;  // of the buttons, gathered once they exist
    bool settled_ = true;                             // the curve has reached its end and was applied
};

}  // namespace game
