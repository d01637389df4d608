// The pictures a scene file shows, found before it is built, so a loader thread can rasterise them
// while the last scene still plays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class JsonDocument;

struct ScenePictures {
    // The sprite paths named in the scene (fields "sprite", "picture", "...Sprite", "...Picture")
    // and in the templates and skeletons it names (fields "template", "skeleton", "...Template",
    // "...Skeleton", read from resourcesDir, a few levels deep), each once, in the order first met.
    // The alternatives of a component that names several pictures of its own besides "sprite"
    // ("springSprite", "winterSprite") are left out: it shows one of them at a time.
    // Unreadable files are skipped: building reports them.
    std::vector<std::string> spritePaths;
    // The orthographic size of the scene's first camera tagged "MainCamera"; 0 when there is none.
    float cameraSize = 0;

    static ScenePictures Find(const JsonDocument& scene, const std::filesystem::path& resourcesDir);
};

}  // namespace engine
