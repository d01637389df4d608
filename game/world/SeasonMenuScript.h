// A menu of the four seasons that scales in and out; a chosen season goes to its listener.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/SeasonMenuItem.h"

namespace game {

class SeasonMenuScript : public engine::Component, public SeasonMenuItem::IListener {
public:
    static constexpr float kScaleSeconds = 0.3f;

    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnSeasonSelected(Season season) = 0;
    };

    engine::Ref<engine::Object> seasonSelectionSpring, seasonSelectionSummer, seasonSelectionFall,
        seasonSelectionWinter;
    bool IsVisible = false;
    engine::Ref<IListener> listener;

    void OnStart() override;
    void ToggleMenu();
    void Appear();
    void Disappear();
    void OnTapped(Season season) override;

private:
    engine::Routine ScaleTo(float target, float duration);
};

}  // namespace game
