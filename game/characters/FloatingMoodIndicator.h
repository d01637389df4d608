// A one-shot icon that springs up at a point, drifts upward swaying and fades away after two
// seconds: the heart or count that feeding, basket and clock scenes show.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/characters/Mood.h"

namespace engine {
struct Template;
}

namespace game {

class FloatingMoodIndicator : public engine::Component {
public:
    static constexpr float kLifeSeconds = 2.6f;  // 2 s shown, then a 0.6 s fade

    float appearTime = 0;
    float appearX = 0;

    // Makes one from the template at the point with the number icon; null when the template has
    // no FloatingMoodIndicator (reported).
    static FloatingMoodIndicator* InstantiateWithNumber(engine::World& world, const engine::Template& t, int number,
                                                        engine::Vec2 fromPoint);

    void AppearWithSpriteType(Mood::SpriteType spriteType, engine::Vec2 fromPoint);
    void AppearWithNumber(int number, engine::Vec2 fromPoint);
    void AppearWithSprite(const std::string& icon, engine::Vec2 fromPoint);

    void OnStart() override;
    void Update() override;

private:
    // An indicator with nothing to show would float invisibly for ever: it goes at once.
    void Discard(const std::string& why);
    bool appeared_ = false;
};

}  // namespace game
