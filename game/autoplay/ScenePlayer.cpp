/*
 * Picks the player for a scene type and runs it beside the scene. Start makes one object holding
 * both the hands and the ScenePlaying component; OnStart then launches Run, which awaits the
 * player's routine with those hands and raises playerEnded when it returns.
 */
#include "game/autoplay/ScenePlayer.h"

#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"

namespace game {

ScenePlayer ScenePlayerFor(IconType type) {
    switch (type) {
        case IconType::FOREST_SCENE: return ForestScenePlayer();
        case IconType::TREEFRIEND_SCENE: return TreeFriendScenePlayer();
        case IconType::ROOSTER_ACTIVITY_SCENE: return RoosterActivityScenePlayer();
        case IconType::SHYFLY_SCENE: return ShyFlyScenePlayer();
        case IconType::WINTER_ACTIVITY_SCENE: return WinterActivityScenePlayer();
        case IconType::FALL_ACTIVITY_SCENE: return FallActivityScenePlayer();
        case IconType::SPRING_ACTIVITY_SCENE: return SpringActivityScenePlayer();
        case IconType::SUMMER_ACTIVITY_SCENE: return SummerActivityScenePlayer();
        case IconType::NIGHT_ACTIVITY_SCENE: return NightActivityScenePlayer();
        case IconType::WORM_ACTIVITY_SCENE: return WormActivityScenePlayer();
        case IconType::FOREST_HARVEST_ACTIVITY_SCENE: return ForestHarvestActivityScenePlayer();
        case IconType::WATER_ACTIVITY_SCENE: return WaterActivityScenePlayer();
        // Other types get a null play, which makes Start return null.
        default: return {};
    }
}

ScenePlaying* ScenePlaying::Start(engine::World& world, IconType type, ScenePlayer::Play play) {
    // A routine passed in wins over the scene's own player.
    if (!play) play = ScenePlayerFor(type).play;
    if (!play) return nullptr;
    engine::Object* o = world.CreateObject("ScenePlayer");
    o->AddComponent<PlayerHands>();
    auto* playing = o->AddComponent<ScenePlaying>();
    playing->type = type;
    // Must be set before OnStart, as Run calls play_ without checking it.
    playing->play_ = play;
    return playing;
}

void ScenePlaying::OnStart() { StartRoutine(Run()); }

engine::Routine ScenePlaying::Run() {
    PlayerHands* hands = GetComponent<PlayerHands>();
    if (hands) co_await play_(*hands);
    // Says only that the routine returned, not that the scene was completed; it is also set when
    // no hands were found.
    playerEnded = true;
}

}  // namespace game
