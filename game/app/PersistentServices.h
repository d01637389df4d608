// The app's persistent services (the world object with its services, the music, the home scene's
// memory) for a run that does not begin in the start scene.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class PersistentServices {
public:
    // Builds the objects of the start scene that carry `Global`, `BackgroundMusicManager` or
    // `HomeSceneMemory` (not its intro), marked to survive scene loads, so that `firstScene`,
    // started by name, finds the scene changes, the music and the world as it does after the
    // intro. A developer's scene that brings its own object of the same name ("World",
    // "GameMusic") keeps it alone. False (with "ERROR: ") when a scene file cannot be read.
    static bool Start(engine::World& world, const std::string& firstScene);
};

}  // namespace game
