// The summer scene's game: the pony is led through its food zones towards the goal; when the goal
// wholly holds the pony the scene completes, once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDelegateTrigger.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class PonyGame : public engine::Component, public IDelegateTrigger {
public:
    static constexpr const char* kPonyTag = "PonyCharacter";
    static constexpr const char* kCarrotsTag = "PonyCarrotsTrigger";
    static constexpr const char* kRaspberriesTag = "PonyRaspberriesTrigger";
    // The goal is looked at on every third frame only.
    static constexpr int kCheckEveryFrames = 3;

    // Scene data.
    engine::Ref<engine::Collider> ponyCollider;
    engine::Ref<engine::Collider> goalCollider;
    engine::Ref<engine::AudioSource> completedSound;
    int frameCount = 0;
    bool completionTriggered = false;

    void CheckCompleteCondition();

    void OnStart() override;
    void Update() override;
    void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) override;
};

}  // namespace game
