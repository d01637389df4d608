// Runs a headless script against a World: each frame, before the World steps, the entries whose
// time has come run in order (touches go into the World's input, probes print one JSON line each).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class Object;

// What the runner cannot reach from the engine: the game's input switch, the world clock and
// the frame pictures. Any of them may be left empty.
struct ScriptHooks {
    std::function<bool()> inputEnabled;
    // The world clock as JSON text ({"day":0,...}), or "" when there is none.
    std::function<std::string()> worldClock;
    // Saves the last drawn frame as a PNG; false (logged) when it cannot.
    std::function<bool(const std::string& file)> screenshot;
};

class ScriptRunner {
public:
    ScriptRunner(World& world, Script script, std::ostream& out, ScriptHooks hooks = {});

    // Before each frame: runs the entries due at the world's game time and moves the touches on.
    void BeforeFrame();
    // After each frame: takes the screenshots that waited for a drawn frame.
    void AfterFrame();

    // Every entry has run, every touch has been lifted and every screenshot taken.
    bool finished() const;
    bool quitRequested() const { return quit_; }
    // Screenshots that could not be saved (each is logged).
    int failedScreenshots() const { return failedScreenshots_; }

    // An object by path ("Root/Child") or by name, inactive ones included; null when none.
    static Object* FindObject(World& world, const std::string& nameOrPath);

private:
    struct Gesture {
        ScriptEntry::Kind kind;
        const ScriptEntry* entry;
        int fingerId = -1;
        double start = 0;
        int frames = 0;  // frames since the touch went down
        Vec2 lastScreen;
        bool releasing = false;  // at the end: the up goes next frame
    };

    void Run(const ScriptEntry& e);
    void Probe(const ScriptEntry& e);
    void Step(Gesture& g, double now, bool& done);
    bool ToScreen(const ScriptPoint& p, Vec2& out, const ScriptEntry& e);
    void Print(const ScriptEntry& e, const std::string& rest);
    void Screenshot(const std::string& file);

    World& world_;
    Script script_;
    std::ostream& out_;
    ScriptHooks hooks_;
    size_t next_ = 0;
    std::vector<Gesture> gestures_;
    std::vector<std::string> pendingShots_;
    bool quit_ = false;
    int failedScreenshots_ = 0;
};

}  // namespace engine
