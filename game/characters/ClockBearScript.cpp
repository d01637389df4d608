/*
 * Checks the world's clock on every update and, when the hour differs from the last one seen,
 * shows it above the object as a 12-hour number and plays a sound. OnStart notes the current hour
 * first, so starting up does not itself count as a change.
 */
#include "game/characters/ClockBearScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/util/FindService.h"
#include "game/util/SpriteUtil.h"
#include "game/world/WorldTime.h"

namespace game {

// For hours 0 to 23: 0 gives 12, 12 stays 12 and 13 gives 1.
int ClockBearScript::DialHour(int hour) {
    if (hour == 0) return 12;
    return hour > 12 ? hour - 12 : hour;
}

void ClockBearScript::OnStart() {
    if (WorldTime* time = FindService<WorldTime>(world())) currentHour = time->GetTime().hour();
    // Measured just once, so the number's height ignores later changes in the sprites' size.
    bounds = SpriteUtil::GetSpriteBoundsOfChildren(object());
}

void ClockBearScript::Update() {
    WorldTime* time = FindService<WorldTime>(world());
    if (!time) return;
    // Once per change, however many hours a fast frame skipped.
    const int hour = time->GetTime().hour();
    if (hour == currentHour) return;
    // Stored before the call because OnHourChanged reads currentHour.
    currentHour = hour;
    OnHourChanged();
}

void ClockBearScript::OnHourChanged() {
    lastShownNumber = DialHour(currentHour);
    const engine::Vec3 p = object().position();
    const engine::Vec2 from{p.x, p.y + bounds.size.y + numberHeightAbove};
    if (numberIndicatorTemplate.valid())
        FloatingMoodIndicator::InstantiateWithNumber(world(), numberIndicatorTemplate, lastShownNumber, from);
    else
        world().log().Error("ClockBearScript on \"" + object().path() + "\": no number indicator template");
    if (auto* sound = hourChangedSound.get()) sound->Play();
}

void ClockBearScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* sound = hmmSound.get()) sound->Play();
}

}  // namespace game
