// The night sky's sequence of constellation levels: each finished constellation makes way for the
// next; after the last the scene is complete.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace engine {
class AudioSource;
}

namespace game {

class StarConstellationGame : public engine::Component {
public:
    engine::Ref<engine::Object> containerObject;
    std::vector<engine::Template> constellationTemplates;  // one a level, in level order
    int level = 0;
    engine::Ref<engine::AudioSource> finishedSound;
    engine::Ref<engine::Object> currentConstellation;

    void OnStart() override;
    void StartLevel(int newLevel);
    void OnGameFinished();
};

}  // namespace game
