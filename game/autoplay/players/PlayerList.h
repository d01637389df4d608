// Every activity scene's player, one line a scene: PLAYER(its IconType value, the function that
// makes its player), the function defined in game/autoplay/players/<function>.cpp. ScenePlayer.h
// reads the list to declare the functions and ScenePlayer.cpp to choose one, so a new scene's
// player is this one line and its own file. No include guard: it is read once for each use.
PLAYER(FOREST_SCENE, ForestScenePlayer)
PLAYER(TREEFRIEND_SCENE, TreeFriendScenePlayer)
PLAYER(ROOSTER_ACTIVITY_SCENE, RoosterActivityScenePlayer)
PLAYER(SHYFLY_SCENE, ShyFlyScenePlayer)
PLAYER(WINTER_ACTIVITY_SCENE, WinterActivityScenePlayer)
PLAYER(FALL_ACTIVITY_SCENE, FallActivityScenePlayer)
PLAYER(SPRING_ACTIVITY_SCENE, SpringActivityScenePlayer)
PLAYER(SUMMER_ACTIVITY_SCENE, SummerActivityScenePlayer)
PLAYER(NIGHT_ACTIVITY_SCENE, NightActivityScenePlayer)
PLAYER(WORM_ACTIVITY_SCENE, WormActivityScenePlayer)
PLAYER(FOREST_HARVEST_ACTIVITY_SCENE, ForestHarvestActivityScenePlayer)
PLAYER(WATER_ACTIVITY_SCENE, WaterActivityScenePlayer)
