// Controller of the tree friend scene: game music, a fast clock and a jigsaw of the season to
// come; when the jigsaw is solved the season tree moves the world on to that season, and the
// end of its transition completes the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/IJigsawGameListener.h"

namespace engine {
class AudioSource;
}

namespace game {

class TreeFriendScene : public engine::Component, public IJigsawGameListener {
public:
    // From the solved jigsaw to the season change.
    static constexpr float kSeasonChangeDelaySeconds = 2;

    engine::Ref<engine::AudioSource> completionSound;

    void OnStart() override;
    void OnGameCompleted(JigsawGame& game) override;

private:
    void PerformSeasonChange();
};

}  // namespace game
