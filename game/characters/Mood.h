// The catalogue of mood icons: the kinds a character or prop can show in a bubble, the resource
// path of each, and the number icons 1 to 12.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Log;
class World;
}  // namespace engine

namespace game {

class Mood {
public:
    Mood() = delete;

    enum class SpriteType : int32_t {
        LOVE = 0,
        WATER_DROP = 1,
        HUNGRY = 2,
        TAP_ME = 3,
        WATER_ME = 4,
        NO_WATER = 5,
        SLEEPING = 6,
        NOTICE = 7,
        APPLE = 8,
        CARROT = 9,
        RASPBERRY = 10,
        MUSIC_01 = 11,
        MUSIC_02 = 12,
        MUSIC_03 = 13,
        SNOWMAN_HEAD = 14,
        STAR = 15,
        NONE = 16,
    };
    static constexpr int kFirstNumber = 1, kLastNumber = 12;

    // "" for NONE and for values outside the table.
    static std::string GetAssetPathFor(SpriteType sprite);
    // "MoodIcons/Numbers/Number_<n>" for 1 to 12; otherwise "" and the error
    // "ERROR: Number sprites exist between 1 and 12."
    static std::string GetAssetPathFor(int number, engine::Log& log);
    // The kind's name as scene data writes it ("LOVE").
    static const char* Name(SpriteType sprite);
    // The icon at a path if its picture exists; "" with an "ERROR: " line naming the path if not
    // (and "" for an empty path, silently).
    static std::string LoadIcon(engine::World& world, const std::string& path);
};

}  // namespace game
