#include "game/app/ApplicationSetupScript.h"

#include "engine/storage/RemoteSettings.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/SoundChoice.h"
#include "game/app/StoredKeys.h"
#include "game/util/ListExtensions.h"
#include "game/world/WorldSeason.h"

namespace game {

void ApplicationSetupScript::DeclareRemoteRanges(engine::RemoteSettings& remote) {
    remote.SetRange(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 0.0f, 1.0f);
}

void ApplicationSetupScript::OnCreate() {
    engine::World& w = world();
    DeclareRemoteRanges(w.remoteSettings());
    engine::Log* log = &w.log();
    remoteListener_ = w.remoteSettings().AddUpdatedListener([log] { log->Info("REMOTE SETTINGS UPDATED"); });

    // The share as the service holds it now; a later update changes nothing for this launch.
    const float share = w.remoteSettings().GetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE,
                                                    StoredKeys::kDefaultRewardShare);
    const float u = w.random().Range(0.0f, 1.0f);
    w.settings().SetInt(StoredKeys::REWARD_AFTER_SCENE, u < share ? 1 : 0);
    w.settings().SetFloat(StoredKeys::REWARD_PERCENTAGE, share);

    // The shuffles follow the World's seed, so a seeded run repeats.
    ListExtensions::Seed(w.random().NextU32());
    // A grown-up's choice of silence holds from the first sound on.
    SoundChoice::ApplyStored(w);
}

void ApplicationSetupScript::OnStart() {
    world().time().SetVSyncCount(1);
    world().time().SetTargetFrameRate(kTargetFrameRate);
    if (auto* season = GetComponent<WorldSeason>()) {
        season->SetInitialSeason(firstSeason);
    } else {
        world().log().Error("ApplicationSetupScript: \"" + object().path() + "\" carries no WorldSeason");
    }
}

void ApplicationSetupScript::OnDestroy() {
    if (remoteListener_) world().remoteSettings().RemoveUpdatedListener(remoteListener_);
    remoteListener_ = 0;
}

}  // namespace game
