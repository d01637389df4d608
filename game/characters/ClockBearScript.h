// The bear who holds the clock: every new hour of the world clock shows above its head as a
// floating number on a 12-hour dial, with a sound; a tap makes it hum.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class ClockBearScript : public engine::Component, public ITouchable {
public:
    static constexpr float NUMBER_HEIGHT_ABOVE = 7;

    // How far above the bear the number begins to rise; a big bear low in a tall view (the tree
    // friend's) starts it lower, so it fades before it leaves the view at the top.
    float numberHeightAbove = NUMBER_HEIGHT_ABOVE;

    engine::Ref<engine::AudioSource> hmmSound;
    engine::Ref<engine::AudioSource> hourChangedSound;
    engine::Template numberIndicatorTemplate;
    int currentHour = 0;
    engine::Bounds bounds;  // round the sprites of the bear's children, at start
    int lastShownNumber = -1;

    // 0 -> 12, 1..12 stay, 13..23 -> hour - 12.
    static int DialHour(int hour);

    void OnStart() override;
    void Update() override;
    void OnHourChanged();
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
