// A scene's player: a routine that plays one activity scene to its end the way a child would,
// looking at the scene (where things are now) and acting only through touches (`PlayerHands`).
// It never calls the game's methods or sets its fields. Each scene's player is in
// game/autoplay/players/<SceneName>Player.cpp.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/app/IconType.h"

namespace game {

class PlayerHands;

struct ScenePlayer {
    using Play = engine::Routine (*)(PlayerHands& hands);
    Play play = nullptr;
    // Game seconds from the scene showing to its completion before the player is said to fail.
    float timeLimitSeconds = 180;
};

// The player of an activity scene (empty for HOME_SCENE and UNUSED).
ScenePlayer ScenePlayerFor(IconType type);

// The players, one a scene, each defined in its own file (the list: players/PlayerList.h).
#define PLAYER(type, function) ScenePlayer function();
#include "game/autoplay/players/PlayerList.h"
#undef PLAYER

// Runs one scene's player on an object of the current scene, so it goes with the scene. The
// autoplay driver and the tests start it once the scene shows and watch for the completion.
class ScenePlaying : public engine::Component {
public:
    IconType type = IconType::UNUSED;
    bool playerEnded = false;  // the player's routine ran to its end

    // Plays the current scene with `play` (the scene's own player when none is given); null, and
    // nothing made, when there is no player.
    static ScenePlaying* Start(engine::World& world, IconType type, ScenePlayer::Play play = nullptr);
    void OnStart() override;

private:
    engine::Routine Run();
    ScenePlayer::Play play_ = nullptr;
};

}  // namespace game
