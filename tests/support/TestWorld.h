// A headless World for tests: fixed frame time, seeded random, a temporary data folder that is
// removed afterwards, captured log lines, and helpers to advance time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/World.h"

namespace testing_support {

struct TestWorldOptions {
    std::filesystem::path contentDir;  // default: the shipped content
    bool registerGame = true;
    uint64_t seed = 1;
    bool keepDataDir = false;
    std::filesystem::path dataDir;  // default: a fresh temporary folder
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int n);
    void Seconds(float s);  // whole frames of kFrame
    double now() const { return world_->time().time(); }

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> ErrorLines() const;
    bool HasLine(const std::string& part) const;
    void ClearLines() { lines_.clear(); }

    // Rebuilds the World on the same data folder, as a relaunch of the app.
    void Relaunch();

private:
    void Make();
    TestWorldOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::vector<std::string> lines_;
    std::unique_ptr<engine::World> world_;
};

// A fresh empty temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);
// Writes text to a file, creating folders.
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace testing_support
