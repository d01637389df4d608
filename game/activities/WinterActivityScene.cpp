/*
 * Sets the season and clock at creation, then waits for a snowball to enter the trigger, which
 * plays the optional sound and reports completion.
 */
#include "game/activities/WinterActivityScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/app/IconType.h"

namespace game {

void WinterActivityScene::OnCreate() {
    ActivitySceneWorld::ForceSeason(*this, Season::WINTER);
    ActivitySceneWorld::SetFastClock(*this);
}

void WinterActivityScene::OnTriggerEnter(engine::Collider& other) {
    // Anything without the snowball tag is ignored here.
    if (!other.object().CompareTag(SNOWBALL_TAG)) return;
    if (auto* sound = completedSound.get()) sound->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::WINTER_ACTIVITY_SCENE);
}

}  // namespace game
