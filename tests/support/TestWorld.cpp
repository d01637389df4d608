/*
 * Owns a World and its data folder, and steps it by fixed frames. The constructor settles the
 * folder and Make builds the World on it; Relaunch does the second part again.
 */
#include "TestWorld.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "game/GameComponents.h"
#include "engine/data/ComponentRegistry.h"

namespace testing_support {

// Process id and counter keep parallel runs and repeated calls apart; anything an earlier process
// with the same id left behind is cleared first.
std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Only a folder made here is ever deleted; one passed in by the caller stays.
TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = MakeTempDir("grove-test");
        ownsDataDir_ = !options_.keepDataDir;
    } else {
        dataDir_ = options_.dataDir;
    }
    Make();
}

void TestWorld::Make() {
    engine::WorldOptions wo;
    wo.contentDir = options_.contentDir;
    wo.dataDir = dataDir_;
    wo.seed = options_.seed;
    // Lines logged while the World is built are captured too.
    world_.reset();
    world_ = std::make_unique<engine::World>(wo);
    world_->log().SetEchoToStderr(false);
    world_->log().SetSink([this](std::string_view l) { lines_.emplace_back(l); });
    if (options_.registerGame) game::RegisterGameComponents(world_->registry());
}

TestWorld::~TestWorld() {
    // The World goes before its folder, so it is never left running on deleted files.
    world_.reset();
    if (ownsDataDir_) std::filesystem::remove_all(dataDir_);
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kFrame);
}

// Rounds to the nearest frame, so 0.5 s is 30 frames even if the division lands just under.
void TestWorld::Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

std::vector<std::string> TestWorld::ErrorLines() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.rfind("ERROR: ", 0) == 0) out.push_back(l);
    return out;
}

bool TestWorld::HasLine(const std::string& part) const {
    for (auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Captured lines are kept, so checks afterwards also see those from before the relaunch.
void TestWorld::Relaunch() {
    world_.reset();
    Make();
}

}  // namespace testing_support
