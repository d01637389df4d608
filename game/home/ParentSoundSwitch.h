// For parents: two fingers held together for three seconds in the hub's top-left corner turn the
// game's sound and music off, and the same again turns them back on. A young child does not press
// two fingers into one corner and keep them still that long by chance. The choice is kept in the
// stored settings and applied at every launch.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/IRawInputListener.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

class ParentSoundSwitch : public engine::Component, public IRawInputListener {
public:
    static constexpr float kHoldSeconds = 3;
    // The corner is a square this share of the screen's height on a side.
    static constexpr float kCornerShare = 0.2f;

    // Played once the sound is back on, so the grown-up hears that it worked.
    engine::Ref<engine::AudioSource> soundOnSound;

    bool IsInCorner(engine::Vec2 screen) const;

    void OnStart() override;
    void Update() override;
    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchMoved(int touchId, engine::Vec2 position) override;
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;
    void OnRawTouchCanceled(int touchId) override;

private:
    void Release(int touchId);

    // The fingers that went down in the corner and have stayed in it.
    std::map<int, bool> inCorner_;
    double heldSince_ = -1;
    // One switch a press: every finger must lift before the next.
    bool switchedThisPress_ = false;
};

}  // namespace game
