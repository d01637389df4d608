/*
 * Builds one tint per season from fixed base colours, then writes a tint, or a blend of two, to
 * the sprite. OnCreate has to fill groundColors before OnStart or a transition reads it; changing
 * the factor or alpha later does not alter the table.
 */
#include "game/props/GroundBehavior.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

namespace {
// Maps bytes to the 0 to 1 range: 51 becomes 0.2, 255 becomes 1.
constexpr engine::Color FromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}
// Spring, summer, fall, winter.
constexpr std::array<engine::Color, 4> kBaseColors = {FromBytes(208, 255, 0, 255), FromBytes(14, 154, 0, 255),
                                                      FromBytes(111, 51, 0, 255), FromBytes(255, 255, 255, 255)};

// Keeps the array index in range: a value of 4 or more falls back to summer, and so does a
// negative one, which turns into a huge size_t.
size_t SeasonIndex(Season s) {
    auto i = static_cast<size_t>(s);
    return i < kBaseColors.size() ? i : static_cast<size_t>(Season::SUMMER);
}
}  // namespace

engine::Color GroundBehavior::AdjustedColor(engine::Color c) const {
    // The alpha of the base colour is replaced, not multiplied. A factor of 0.5 turns winter's
    // white into a mid grey of 0.5 per channel.
    return {c.r * adjustColorFactor, c.g * adjustColorFactor, c.b * adjustColorFactor, alpha};
}

engine::Color GroundBehavior::GroundColor(Season season) const { return groundColors[SeasonIndex(season)]; }

void GroundBehavior::OnCreate() {
    for (size_t i = 0; i < kBaseColors.size(); ++i) groundColors[i] = AdjustedColor(kBaseColors[i]);
}

void GroundBehavior::OnStart() {
    WorldSeason* season = FindService<WorldSeason>(world());
    // A scene without a WorldSeason gets the summer tint.
    SetColor(GroundColor(season ? season->GetSeason() : Season::SUMMER));
}

void GroundBehavior::OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) {
    SetColor(engine::Color::Lerp(GroundColor(fromSeason), GroundColor(toSeason), progress));
}

void GroundBehavior::SetColor(engine::Color color) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

}  // namespace game
