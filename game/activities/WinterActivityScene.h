// Controller of the winter activity scene (snowman building): winter and a fast clock from the
// scene's creation; a snowball rolling into its trigger region completes the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class WinterActivityScene : public engine::Component {
public:
    static constexpr const char* SNOWBALL_TAG = "Snowball";

    engine::Ref<engine::AudioSource> completedSound;

    void OnCreate() override;
    // Every snowball entry plays and reports; the completion manager keeps only the first.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
