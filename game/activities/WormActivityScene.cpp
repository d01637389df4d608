#include "game/activities/WormActivityScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/app/IconType.h"

namespace game {

void WormActivityScene::OnCreate() {
    ActivitySceneWorld::WinterBecomesSpring(*this);
}

void WormActivityScene::OnStart() {
    ActivitySceneWorld::SetFastClock(*this);
}

void WormActivityScene::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    world().log().Debug(engine::Format("ON TRIGGER ENTER: ", tag));
    if (tag != WORM_HEAD_TAG) return;
    if (auto* sound = completionSound.get()) sound->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::WORM_ACTIVITY_SCENE);
}

}  // namespace game
