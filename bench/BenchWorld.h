// A World for the game benchmarks: the shipped content, a silent log, the game's types, and the
// start scene's persistent world set up as the app has it once the intro is out of the way.
#pragma once

#include <string_view>

#include "engine/data/SceneManager.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"

namespace bench_support {

inline engine::WorldOptions ShippedContent() {
    engine::WorldOptions o;
    o.contentDir = GROVE_CONTENT_DIR;
    return o;
}

// Loads the start scene and runs its first frame without the intro, which would hold a load of
// the menu; the scene the benchmark loads next is what is measured.
inline void StartWithoutIntro(engine::World& world) {
    world.log().SetEchoToStderr(false);
    world.log().SetSink([](std::string_view) {});
    game::RegisterGameComponents(world.registry());
    world.scenes().LoadScene("InitScene");
    if (engine::Object* intro = world.Find("Intro")) {
        intro->SetActive(false);
        world.Destroy(intro);
    }
    world.Step(1.0f / 60);
}

}  // namespace bench_support
