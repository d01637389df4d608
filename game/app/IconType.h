// The identifier of a scene and the one table of every scene name the game loads by name and the
// icon template that pictures it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class IconType : int32_t {
    FOREST_SCENE = 0,
    TREEFRIEND_SCENE = 1,
    ROOSTER_ACTIVITY_SCENE = 2,
    SHYFLY_SCENE = 3,
    WINTER_ACTIVITY_SCENE = 4,
    FALL_ACTIVITY_SCENE = 5,
    SPRING_ACTIVITY_SCENE = 6,
    SUMMER_ACTIVITY_SCENE = 7,
    NIGHT_ACTIVITY_SCENE = 8,
    WORM_ACTIVITY_SCENE = 9,
    FOREST_HARVEST_ACTIVITY_SCENE = 10,
    WATER_ACTIVITY_SCENE = 11,
    HOME_SCENE = 12,
    UNUSED = 13,
};

struct IconTypeEntry {
    IconType type;
    const char* name;          // "FOREST_SCENE"
    const char* sceneName;     // "ForestScene"; empty for UNUSED
    const char* iconResource;  // "HomeScenePrefabs/ForestScene"
};

class IconTypes {
public:
    IconTypes() = delete;

    // The activity scenes come first; HOME_SCENE follows the last of them.
    static constexpr int kActivitySceneCount = static_cast<int>(IconType::HOME_SCENE);
    static constexpr size_t kCount = static_cast<size_t>(IconType::UNUSED) + 1;

    // Every value in order, HOME_SCENE and UNUSED included.
    static const std::array<IconTypeEntry, kCount>& Table();
    // The scene of a value; empty for UNUSED, anything above it and anything below 0.
    static std::string SceneName(IconType type);
    // The icon template resource path; empty for a value outside the table.
    static std::string IconResource(IconType type);
    static std::string Name(IconType type);
    // The activity scenes, 0 up in order.
    static std::vector<IconType> Activities();
    static bool IsActivity(IconType type) {
        return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) < kActivitySceneCount;
    }
};

}  // namespace game
