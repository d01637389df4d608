/*
 * Turns a mood kind or a number into a resource path, and checks that a picture exists there. The
 * callers chain the two steps: a GetAssetPathFor overload builds the path and LoadIcon confirms
 * it. An empty string means "no icon" all the way through, so a failed lookup can be passed on
 * without a special case.
 */
#include "game/characters/Mood.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/world/World.h"

namespace game {

namespace {
struct Entry {
    const char* name;
    const char* path;
};
// Indexed by the enum's value, so the rows must keep the order of SpriteType: APPLE is 8 and takes
// the ninth row. A new kind needs its row at the same position.
constexpr std::array<Entry, 17> kTable{{
    {"LOVE", "MoodIcons/HeartIcon"},
    {"WATER_DROP", "MoodIcons/WaterIcon"},
    {"HUNGRY", "MoodIcons/HungerIcon"},
    {"TAP_ME", "MoodIcons/TapMeIcon"},
    {"WATER_ME", "MoodIcons/WaterMeIcon"},
    {"NO_WATER", "MoodIcons/NoWaterIcon"},
    {"SLEEPING", "MoodIcons/SleepingIcon"},
    {"NOTICE", "MoodIcons/NoticeIcon"},
    {"APPLE", "MoodIcons/AppleIcon"},
    {"CARROT", "MoodIcons/CarrotIcon"},
    {"RASPBERRY", "MoodIcons/RaspberryIcon"},
    {"MUSIC_01", "MoodIcons/MusicalNoteIcon"},
    {"MUSIC_02", "MoodIcons/MusicalNoteIcon2"},
    {"MUSIC_03", "MoodIcons/MusicalNoteIcon3"},
    {"SNOWMAN_HEAD", "MoodIcons/SnowmanHeadIcon"},
    {"STAR", "MoodIcons/StarIcon"},
    {"NONE", ""},
}};
}  // namespace

std::string Mood::GetAssetPathFor(SpriteType sprite) {
    auto i = static_cast<int32_t>(sprite);
    if (i < 0 || i >= static_cast<int32_t>(kTable.size())) return "";
    return kTable[i].path;
}

std::string Mood::GetAssetPathFor(int number, engine::Log& log) {
    if (number < kFirstNumber || number > kLastNumber) {
        log.Error("Number sprites exist between 1 and 12.");
        return "";
    }
    return "MoodIcons/Numbers/Number_" + std::to_string(number);
}

const char* Mood::Name(SpriteType sprite) {
    auto i = static_cast<int32_t>(sprite);
    if (i < 0 || i >= static_cast<int32_t>(kTable.size())) return "unknown";
    return kTable[i].name;
}

std::string Mood::LoadIcon(engine::World& world, const std::string& path) {
    // Tested before the search so that NONE, whose path is empty, does not log a missing picture.
    if (path.empty()) return "";
    if (world.resources().Find(path, {".svg", ".json"}).empty()) {
        world.log().Error("no icon picture at \"" + path + "\"");
        return "";
    }
    // The path goes back as given, without the extension that matched.
    return path;
}

}  // namespace game
