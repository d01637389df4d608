// The order of the source folders, and the check that every include runs downward in it.
//
// Each folder of engine/ and game/ stands on a floor. A file may include its own folder and the
// floors below; folders on the same floor know nothing of each other; the engine never includes
// the game. A new folder has no floor until it is written into Floors() (and the README's layout).
// Only quoted includes naming "engine/..." or "game/..." are read; one with ".." in it is refused,
// so that no include walks around the order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace layers {

// Floor by folder, bottom first. The engine's: the objects, then data, the services over them,
// the world that makes the services and the app's flags and scripts. The game's, over the whole
// engine: its small helpers, touch input, the living world (time, weather, seasons, music), the
// app's services and screens (scene changes, the saved game, the menu, the completion overlay),
// characters, props, activity scenes, the home hub, and the autoplay players on top.
inline const std::map<std::string, int>& Floors() {
    // clang-format off
    static const std::map<std::string, int> floors{
        {"engine/core", 0},
        {"engine/data", 1},
        {"engine/storage", 2}, {"engine/physics", 2}, {"engine/input", 2},
        {"engine/audio", 3}, {"engine/render", 3},
        {"engine/anim", 4},
        {"engine/media", 5},
        {"engine/world", 6},
        {"engine/app", 7},
        {"game/util", 10},
        {"game/input", 11},
        {"game/world", 12},
        {"game/app", 13},
        {"game/characters", 14},
        {"game/props", 15},
        {"game/activities", 16},
        {"game/home", 17},
        {"game/autoplay", 18},
        {"game", 19},  // GameComponents: the registration of everything
    };
    // clang-format on
    return floors;
}

struct SourceFile {
    std::string path;  // relative to the source root: "game/props/PondScript.h"
    std::string text;
};

struct Violation {
    std::string path;
    int line;
    std::string message;
};

// The folder a path belongs to: "engine/render/backend/X.h" -> "engine/render", "game/X.cpp" ->
// "game". Empty outside engine/ and game/.
inline std::string FolderOf(const std::string& path) {
    const size_t first = path.find('/');
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top != "engine" && top != "game") return "";
    const size_t second = path.find('/', first + 1);
    if (second == std::string::npos) return top;
    return path.substr(0, second);
}

inline std::vector<Violation> Check(const std::vector<SourceFile>& files) {
    const auto& floors = Floors();
    std::vector<Violation> out;
    for (const SourceFile& f : files) {
        const std::string from = FolderOf(f.path);
        if (from.empty()) continue;
        const auto fromFloor = floors.find(from);
        if (fromFloor == floors.end()) {
            out.push_back(
                {f.path, 0,
                 "folder \"" + from + "\" has no floor (add it to tools/LayerCheck.h and the README)"});
            continue;
        }
        std::istringstream in(f.text);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            size_t p = line.find_first_not_of(" \t");
            if (p == std::string::npos || line[p] != '#') continue;
            p = line.find_first_not_of(" \t", p + 1);
            if (p == std::string::npos || line.compare(p, 7, "include") != 0) continue;
            const size_t open = line.find('"', p + 7);
            if (open == std::string::npos) continue;  // <system> headers
            const size_t close = line.find('"', open + 1);
            if (close == std::string::npos) continue;
            const std::string target = line.substr(open + 1, close - open - 1);
            if (target.find("..") != std::string::npos) {
                out.push_back(
                    {f.path, n, "includes \"" + target + "\": name the header from the source root"});
                continue;
            }
            const std::string to = FolderOf(target);
            if (to.empty() || to == from) continue;
            const auto toFloor = floors.find(to);
            if (toFloor == floors.end()) {
                out.push_back(
                    {f.path, n, "includes \"" + target + "\" from \"" + to + "\", a folder with no floor"});
                continue;
            }
            if (toFloor->second > fromFloor->second)
                out.push_back({f.path, n, "includes \"" + target + "\": " + to + " stands above " + from});
            else if (toFloor->second == fromFloor->second)
                out.push_back({f.path, n,
                               "includes \"" + target + "\": " + to + " and " + from +
                                   " stand on the same floor and know nothing of each other"});
        }
    }
    return out;
}

// Every .h and .cpp below root/engine and root/game, in path order.
inline std::vector<SourceFile> ReadTree(const std::filesystem::path& root) {
    std::vector<SourceFile> files;
    for (const char* top : {"engine", "game"}) {
        const std::filesystem::path dir = root / top;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({std::filesystem::relative(e.path(), root).generic_string(), text.str()});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace layers
