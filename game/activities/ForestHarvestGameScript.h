// The forest harvest's state machine: trees pushed into the pit, the way back to the start, the
// pile of house parts pushed into the building region, and the finished house. It watches the
// three regions under its object (delegate triggers, by tag) and completes the scene at the end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/input/IDelegateTrigger.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class FingerGuide;
class TruckScript;

class ForestHarvestGameScript : public engine::Component, public IDelegateTrigger {
public:
    enum class GameState : int32_t {
        HARVEST_RUBBLE = 0,
        RETURN_TO_START_1 = 1,
        MOVE_HOUSE_PARTS = 2,
        SHOW_COMPLETED_HOUSE = 3,
        FINISHED = 4
    };

    static constexpr float kArrowSeconds = 0.3f;
    // The finale, from the moment the last house part is in.
    static constexpr float kRollBackDegreesPerSecond = 360;
    static constexpr float kRollBackSeconds = 1.5f;
    static constexpr float kPartsDestroyedAt = 2;
    static constexpr float kConstructionSoundSpacing = 0.6f;
    static constexpr int kConstructionSoundCount = 8;
    static constexpr float kHouseShownAt = 5;
    static constexpr float kCheerDelay = 0.75f;
    static constexpr float kFinishedAt = 11;
    // Thrown out of the pit: straight up, then to the left a moment later.
    static constexpr float kThrowUpSpeed = 200;
    static constexpr float kThrowLeftSpeed = 150;
    static constexpr float kThrowLeftAfter = 0.3f;

    GameState gameState = GameState::HARVEST_RUBBLE;
    int harvestableRubbleCount = 1;
    int collectableHouseParts = 1;
    engine::Ref<engine::ParticleSystem> houseParticleEffect;
    engine::Ref<TruckScript> truckScript;
    engine::Vec2 initialTruckPosition;
    int harvestedTrees = 0;
    int collectedHouseParts = 0;
    engine::Template housePartsTemplate;
    engine::Template completedHouseTemplate;
    engine::Ref<engine::Object> houseParts;
    engine::Ref<engine::Object> harvestablesToPitArrow;
    engine::Ref<FingerGuide> returnToInitPositionArrow;
    engine::Ref<FingerGuide> moveToRightArrow;  // kept for the scene data; nothing shows it
    engine::Vec2 arrowNativeScale{2, 2};
    engine::Ref<engine::AudioSource> houseAppearSound;
    engine::Ref<engine::AudioSource> finishedFanfareSound;
    engine::Ref<engine::AudioSource> fellToPitSound;
    engine::Ref<engine::AudioSource> phaseCompletedSound;
    engine::Ref<engine::AudioSource> houseAppearCheerSound;
    std::vector<engine::Ref<engine::AudioSource>> houseConstructionSounds;

    void ChangeState(GameState newState);
    void HandleGuideArrows(GameState newState);
    void OnCompletedHouseAnimation();
    void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) override;

    static std::string_view StateName(GameState state);

    void OnCreate() override;
    void OnStart() override;

private:
    void OnPit(engine::Collider& other);
    void PlayConstructionSound();
    static void Play(engine::Ref<engine::AudioSource>& source);

    engine::Ref<engine::Object> completedHouse_;
};

}  // namespace game
