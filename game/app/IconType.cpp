/*
 * Keeps one table with a row for each scene value and answers the name lookups from it. The
 * lookups go through Entry, which checks the range and then uses the enum value directly as the
 * row index, so the table's order has to match the enum.
 */
#include "game/app/IconType.h"

namespace game {

// A new value needs its row at the matching position. The array size follows kCount, so a
// forgotten row still compiles and leaves null text pointers at the end, which must not be turned
// into a std::string. The table is built on the first call and shared afterwards.
const std::array<IconTypeEntry, IconTypes::kCount>& IconTypes::Table() {
    // The shy fly icon template is named after the activity while its scene is not.
    static const std::array<IconTypeEntry, kCount> table = {{
        {IconType::FOREST_SCENE, "FOREST_SCENE", "ForestScene", "HomeScenePrefabs/ForestScene"},
        {IconType::TREEFRIEND_SCENE, "TREEFRIEND_SCENE", "TreeFriendScene",
         "HomeScenePrefabs/TreeFriendScene"},
        {IconType::ROOSTER_ACTIVITY_SCENE, "ROOSTER_ACTIVITY_SCENE", "RoosterActivityScene",
         "HomeScenePrefabs/RoosterActivityScene"},
        {IconType::SHYFLY_SCENE, "SHYFLY_SCENE", "ShyFlyScene", "HomeScenePrefabs/ShyFlyActivityScene"},
        {IconType::WINTER_ACTIVITY_SCENE, "WINTER_ACTIVITY_SCENE", "WinterActivityScene",
         "HomeScenePrefabs/WinterActivityScene"},
        {IconType::FALL_ACTIVITY_SCENE, "FALL_ACTIVITY_SCENE", "FallActivityScene",
         "HomeScenePrefabs/FallActivityScene"},
        {IconType::SPRING_ACTIVITY_SCENE, "SPRING_ACTIVITY_SCENE", "SpringActivityScene",
         "HomeScenePrefabs/SpringActivityScene"},
        {IconType::SUMMER_ACTIVITY_SCENE, "SUMMER_ACTIVITY_SCENE", "SummerActivityScene",
         "HomeScenePrefabs/SummerActivityScene"},
        {IconType::NIGHT_ACTIVITY_SCENE, "NIGHT_ACTIVITY_SCENE", "NightActivityScene",
         "HomeScenePrefabs/NightActivityScene"},
        {IconType::WORM_ACTIVITY_SCENE, "WORM_ACTIVITY_SCENE", "WormActivityScene",
         "HomeScenePrefabs/WormActivityScene"},
        {IconType::FOREST_HARVEST_ACTIVITY_SCENE, "FOREST_HARVEST_ACTIVITY_SCENE",
         "ForestHarvestActivityScene", "HomeScenePrefabs/ForestHarvestActivityScene"},
        {IconType::WATER_ACTIVITY_SCENE, "WATER_ACTIVITY_SCENE", "WaterActivityScene",
         "HomeScenePrefabs/WaterActivityScene"},
        {IconType::HOME_SCENE, "HOME_SCENE", "HomeScene", "HomeScenePrefabs/HomeSceneAnimatedIcon"},
        {IconType::UNUSED, "UNUSED", "", "HomeScenePrefabs/"},
    }};
    return table;
}

namespace {
const IconTypeEntry* Entry(IconType type) {
    const auto v = static_cast<int32_t>(type);
    // The enum can hold any 32-bit number through a cast, so both ends are checked: 13 finds the
    // UNUSED row, while 14 and -1 give null.
    if (v < 0 || v >= static_cast<int32_t>(IconTypes::Table().size())) return nullptr;
    return &IconTypes::Table()[static_cast<size_t>(v)];
}
}  // namespace

std::string IconTypes::SceneName(IconType type) {
    const IconTypeEntry* e = Entry(type);
    return e ? e->sceneName : "";
}

// UNUSED is inside the table, so it yields the bare "HomeScenePrefabs/" prefix and not an empty
// string.
std::string IconTypes::IconResource(IconType type) {
    const IconTypeEntry* e = Entry(type);
    return e ? e->iconResource : "";
}

// A value outside the table comes back as its number, such as "14", so a log line still shows what
// it was.
std::string IconTypes::Name(IconType type) {
    const IconTypeEntry* e = Entry(type);
    return e ? e->name : std::to_string(static_cast<int32_t>(type));
}

// Counts from 0 to 11, which works only while the activities are numbered without gaps and
// HOME_SCENE comes right after them.
std::vector<IconType> IconTypes::Activities() {
    std::vector<IconType> out;
    out.reserve(kActivitySceneCount);
    for (int i = 0; i < kActivitySceneCount; ++i) out.push_back(static_cast<IconType>(i));
    return out;
}

}  // namespace game
