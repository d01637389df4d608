// The rooster scene's rounds: firefly and star rounds in turn, four of each, with an animated
// jump of the world clock between them; after the eighth the scene is complete.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/activities/IRoosterFireflyGameListener.h"
#include "game/activities/IRoosterStarGameListener.h"

namespace engine {
class AudioSource;
}

namespace game {

class RoosterGame : public engine::Component, public IRoosterStarGameListener, public IRoosterFireflyGameListener {
public:
    static constexpr int START_HOUR = 19;
    // How often a finished round looks whether a sky body's advance is over.
    static constexpr float kWaitForSkySeconds = 0.1f;

    engine::Ref<engine::AudioSource> worldTimeChangedAudio;  // kept for the scene's layout only
    engine::Ref<engine::AudioSource> sceneCompletedMusic;
    engine::Template fireflyTemplate, starTemplate;  // the round games hold their own
    bool dayTime = true;                             // the next round plays fireflies
    int roundsPlayed = 0;
    const int maxRounds = 4;  // of each game

    int RoundNumber() const { return roundsPlayed / 2; }

    void OnStart() override;
    void StartNextRound();
    void OnSceneCompletion();
    void StartStarGame();
    void StartFireFlyGame();

    void OnCompleted(RoosterStarGame& game, int round) override;
    void OnCompleted(RoosterFireflyGame& fireflyGame, int round) override;

private:
    void FastForwardToNextRound();
};

}  // namespace game
