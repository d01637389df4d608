/*
 * Gives the fuzz targets helpers that last for the whole process, so the log and the World are
 * built once and reused by later inputs. A target that builds objects in the World calls
 * ClearWorld afterwards, or the next input would start with them.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"

namespace fuzz_support {

engine::Log& QuietLog() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static engine::Log* log = [] {
        auto* l = new engine::Log();
        l->SetSink([](std::string_view) {});
        return l;
    }();
    return *log;
}

std::filesystem::path FreshScratchDir() {
    // The process id keeps fuzzers running in parallel out of each other's folders.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("grove-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

engine::World& SharedWorld() {
    static engine::World* world = [] {
        engine::WorldOptions options;
        options.contentDir = GROVE_CONTENT_DIR;
        auto* w = new engine::World(options);
        w->log().SetSink([](std::string_view) {});
        game::RegisterGameComponents(w->registry());
        return w;
    }();
    return *world;
}

void ClearWorld(engine::World& world) {
    world.DestroySceneObjects();
    // Roots are collected first so that allObjects is not being walked while Destroy runs.
    std::vector<engine::Object*> roots;
    for (const auto& o : world.allObjects())
        if (o && !o->parent()) roots.push_back(o.get());
    for (engine::Object* o : roots) world.Destroy(o);
    // Deferred destroys are carried out within a frame, so one is run with no time passing.
    world.Step(0);
}

}  // namespace fuzz_support
