// Shared pieces of the fuzz targets: a quiet log, a scratch folder of the process, and a World
// made once for the targets that build objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneBuilder.h"
#include "engine/world/World.h"

namespace engine {
class World;
}

namespace fuzz_support {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A log whose lines go nowhere: the targets look for crashes, not for messages.
engine::Log& QuietLog();

// An empty folder of this process (removed and made again on each call), for readers of files.
std::filesystem::path FreshScratchDir();

// Writes bytes to a file (folders made as needed).
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// A headless World on the shipped content with the game's components, made on first use.
engine::World& SharedWorld();

// Destroys every object of the shared World, those marked to survive scene loads included, so
// that one input leaves nothing behind for the next.
void ClearWorld(engine::World& world);

// Parses the bytes as JSON, builds them with `build(builder, document)` in one batch as a load
// does, runs the creation steps, and clears the world again.
template <class Build>
void BuildFromJson(const uint8_t* data, size_t size, Build build) {
    engine::World& world = SharedWorld();
    std::string error;
    auto doc = engine::JsonDocument::Parse(std::string(Text(data, size)), "fuzz.json", &error);
    if (!doc) return;
    engine::SceneBuilder builder(world, doc->sourceName());
    world.BeginBatch();
    build(builder, *doc);
    builder.Finish();
    world.EndBatch();
    ClearWorld(world);
}

}  // namespace fuzz_support
