/*
 * Links a solved jigsaw to the change of season and the completion report. OnStart prepares music
 * and clock, picks the puzzle and registers for its result. The result starts a delay, then the
 * tree's transition, and the end of that transition sends the report.
 */
#include "game/activities/TreeFriendScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/activities/JigsawGame.h"
#include "game/app/IconType.h"
#include "game/util/TimeUtil.h"
#include "game/world/SeasonTreeBehavior.h"

namespace game {

void TreeFriendScene::OnStart() {
    ActivitySceneWorld::SetGameMusic(*this);
    ActivitySceneWorld::SetFastClock(*this);
    Season next = WorldSeason::NextSeason(ActivitySceneWorld::CurrentSeason(world()));
    JigsawGame* jigsaw = world().FindObjectOfType<JigsawGame>();
    if (!jigsaw) {
        world().log().Error("TreeFriendScene on \"" + object().path() + "\": the scene has no JigsawGame");
        return;
    }
    // The puzzle shows the season the tree will bring.
    jigsaw->SetJigsawTypeFromWorldSeason(next);
    // Registration comes last; when no jigsaw is found, OnStart has already returned, and the
    // music and clock stay set.
    jigsaw->listener = this;
}

void TreeFriendScene::OnGameCompleted(JigsawGame& game) {
    (void)game;
    if (auto* sound = completionSound.get()) sound->Play();
    // The callback holds a Ref and tests it, so a scene destroyed during the delay is not touched.
    TimeUtil::AfterSeconds(*this, kSeasonChangeDelaySeconds, [self = engine::Ref<TreeFriendScene>(this)] {
        if (auto* scene = self.get()) scene->PerformSeasonChange();
    });
}

void TreeFriendScene::PerformSeasonChange() {
    // Looked up when needed rather than at the start; without a tree, the error is logged and no
    // completion is reported.
    SeasonTreeBehavior* tree = world().FindObjectOfType<SeasonTreeBehavior>();
    if (!tree) {
        world().log().Error("TreeFriendScene on \"" + object().path() +
                            "\": the scene has no SeasonTreeBehavior");
        return;
    }
    // The report waits for the end of the transition; the scene may be gone by then.
    tree->PerformSeasonChange([self = engine::Ref<TreeFriendScene>(this)] {
        if (auto* scene = self.get())
            ActivitySceneWorld::ReportCompletion(*scene, IconType::TREEFRIEND_SCENE);
    });
}

}  // namespace game
