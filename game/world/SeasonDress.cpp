#include "game/world/SeasonDress.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldSeason.h"

namespace game {

void SeasonDress::OnStart() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) builtSprite_ = renderer->sprite;
    started_ = true;
    WorldSeason* season = FindService<WorldSeason>(world());
    Dress(season ? season->GetSeason() : Season::SUMMER);
}

void SeasonDress::OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) {
    // Already in the season the transition brings (a scene that set its season at its creation):
    // it does not go back to the one left.
    if (!started_ || dressed_ == toSeason) return;
    const Season target = progress >= 0.5f ? toSeason : fromSeason;
    if (target != dressed_) Dress(target);
}

void SeasonDress::Dress(Season season) {
    dressed_ = season;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        const std::string* chosen = &summerSprite;
        switch (season) {
            case Season::SPRING: chosen = &springSprite; break;
            case Season::FALL: chosen = &fallSprite; break;
            case Season::WINTER: chosen = &winterSprite; break;
            default: break;
        }
        const std::string& sprite = chosen->empty() ? builtSprite_ : *chosen;
        if (renderer->sprite != sprite) renderer->sprite = sprite;
    }
    skinPending_ = !DressSkeleton();
}

bool SeasonDress::DressSkeleton() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    if (!anim) return true;
    if (!anim->data()) return false;
    const char* skin = SeasonName(dressed_);
    anim->SetSkin(anim->data()->FindSkin(skin) ? skin : "default");
    return true;
}

void SeasonDress::Update() {
    // A skeleton made at run time reads its data on its own start, which may come after ours.
    if (skinPending_) skinPending_ = !DressSkeleton();
}

}  // namespace game
