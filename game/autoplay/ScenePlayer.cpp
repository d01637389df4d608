/*
 * Finds the player for a scene and runs it: Start puts PlayerHands and ScenePlaying on one new
 * object, and Run passes those hands to the player's routine.
 */
#include "game/autoplay/ScenePlayer.h"

#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"

namespace game {

ScenePlayer ScenePlayerFor(IconType type) {
    switch (type) {
// The list the header turned into declarations becomes case labels here, so one entry serves both.
#define PLAYER(value, function) \
    case IconType::value: return function();
#include "game/autoplay/players/PlayerList.h"
#undef PLAYER
        default: return {};
    }
}

ScenePlaying* ScenePlaying::Start(engine::World& world, IconType type, ScenePlayer::Play play) {
    if (!play) play = ScenePlayerFor(type).play;
    if (!play) return nullptr;
    engine::Object* o = world.CreateObject("ScenePlayer");
    o->AddComponent<PlayerHands>();
    auto* playing = o->AddComponent<ScenePlaying>();
    playing->type = type;
    playing->play_ = play;
    return playing;
}

void ScenePlaying::OnStart() { StartRoutine(Run()); }

engine::Routine ScenePlaying::Run() {
    PlayerHands* hands = GetComponent<PlayerHands>();
    if (hands) co_await play_(*hands);
    // Set without hands too, so a watcher is not left waiting.
    playerEnded = true;
}

}  // namespace game
