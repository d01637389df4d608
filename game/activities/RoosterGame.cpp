/*
 * Alternates two round games found on its own object and moves the world clock between them. A
 * finished round comes back through OnCompleted, waits for the sky, fast-forwards the time and
 * only then starts the next round, until StartNextRound finds none left.
 */
#include "game/activities/RoosterGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/activities/RoosterFireflyGame.h"
#include "game/activities/RoosterGameOrbitingBody.h"
#include "game/activities/RoosterStarGame.h"
#include "game/app/IconType.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"
#include "game/world/TimeFastForward.h"
#include "game/world/WorldTime.h"

namespace game {

void RoosterGame::OnStart() {
    if (WorldTime* time = FindService<WorldTime>(world()))
        time->SetClock(Clock(START_HOUR, 0, 0, 0.0, 0).GetDayProgress());
    else
        ActivitySceneWorld::NoteNoWorld(*this, "WorldTime");
    // Both listeners are set before the first round starts, so its end cannot be missed.
    if (auto* stars = GetComponent<RoosterStarGame>()) stars->listener = this;
    if (auto* fireflies = GetComponent<RoosterFireflyGame>()) fireflies->listener = this;
    StartNextRound();
}

void RoosterGame::StartNextRound() {
    if (RoundNumber() >= maxRounds) {
        OnSceneCompletion();
        return;
    }
    if (dayTime)
        StartFireFlyGame();
    else
        StartStarGame();
    // Counted after the start, because RoundNumber is roundsPlayed / 2: counts 0 and 1 give
    // fireflies and stars round 0, 6 and 7 give round 3, and 8 gives 4, which ends the scene.
    ++roundsPlayed;
    dayTime = !dayTime;
}

void RoosterGame::StartFireFlyGame() {
    if (auto* game = GetComponent<RoosterFireflyGame>())
        game->StartRoundNumber(RoundNumber());
    else
        world().log().Error("RoosterGame on \"" + object().path() + "\": no RoosterFireflyGame beside it");
}

void RoosterGame::StartStarGame() {
    if (auto* game = GetComponent<RoosterStarGame>())
        game->StartRoundNumber(RoundNumber());
    else
        world().log().Error("RoosterGame on \"" + object().path() + "\": no RoosterStarGame beside it");
}

void RoosterGame::OnSceneCompletion() {
    if (auto* music = sceneCompletedMusic.get()) music->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::ROOSTER_ACTIVITY_SCENE);
}

void RoosterGame::FastForwardToNextRound() {
    auto* ff = GetComponent<TimeFastForward>();
    if (!ff) {
        world().log().Error("RoosterGame on \"" + object().path() + "\": no TimeFastForward beside it");
        StartNextRound();
        return;
    }
    // A sky body's advance still running would fight this one for the clock: wait for it.
    TimeUtil::Repeat(*this, kWaitForSkySeconds, [this, ff = engine::Ref<TimeFastForward>(ff)] {
        // True keeps looking every 0.1 s; false ends the wait once the fast-forward has been asked
        // for, so it is asked for once.
        if (!RoosterGameOrbitingBody::allowFastForward) return true;
        if (auto* f = ff.get()) f->PerformFastForward([this] { StartNextRound(); });
        return false;
    }, true);
}

// Both arguments are ignored, as the next round follows from roundsPlayed and dayTime alone.
void RoosterGame::OnCompleted(RoosterStarGame&, int) { FastForwardToNextRound(); }
void RoosterGame::OnCompleted(RoosterFireflyGame&, int) { FastForwardToNextRound(); }

}  // namespace game
