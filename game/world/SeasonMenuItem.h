// One season of the season menu: a tap tells the listener which season was chosen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/world/WorldSeason.h"

namespace game {

class SeasonMenuItem : public engine::Component, public ITouchable {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnTapped(Season season) = 0;
    };

    Season season = Season::SPRING;
    engine::Ref<IListener> listener;

    void OnTouchUp(bool countsAsTap) override {
        if (!countsAsTap) return;
        if (auto* l = listener.get()) l->OnTapped(season);
    }
};

}  // namespace game
