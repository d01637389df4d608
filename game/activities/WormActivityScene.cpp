/*
 * Prepares the season at creation, then at start sets the clock and switches off collisions within
 * the worm. After that only trigger entries matter, and the head's entry is the one that completes
 * the scene.
 */
#include "game/activities/WormActivityScene.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/app/IconType.h"

namespace game {

void WormActivityScene::OnCreate() {
    ActivitySceneWorld::WinterBecomesSpring(*this);
}

void WormActivityScene::OnStart() {
    ActivitySceneWorld::SetFastClock(*this);
    // Gathered once, so parts added later would still collide. Trigger colliders are left out
    // because they block nothing.
    std::vector<engine::Collider*> worm;
    for (const char* tag : {WORM_HEAD_TAG, WORM_BODY_TAG})
        for (engine::Object* part : world().FindAllWithTag(tag))
            for (engine::Collider* c : part->GetComponents<engine::Collider>())
                if (!c->isTrigger) worm.push_back(c);
    // Starting j after i visits each pair once: three colliders give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < worm.size(); ++i)
        for (size_t j = i + 1; j < worm.size(); ++j) world().physics().IgnoreCollision(*worm[i], *worm[j]);
}

void WormActivityScene::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    world().log().Debug(engine::Format("ON TRIGGER ENTER: ", tag));
    if (tag != WORM_HEAD_TAG) return;
    if (auto* sound = completionSound.get()) sound->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::WORM_ACTIVITY_SCENE);
}

}  // namespace game
