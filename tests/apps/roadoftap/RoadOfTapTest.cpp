// The road of one tap through the real grove binary: a headless script taps the main menu's play
// button, a hub icon and the completion overlay's home icon, twice round, and probes the scene,
// the hub's memory and the stored stars and counts at each step. Autoplay runs beside the script
// and plays each scene the script opens by touch, with the scene's player, as a child would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestWorld.h"
#include "game/app/IconType.h"
#include "game/app/SavedGame.h"

using nlohmann::json;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The icons stand at x = -4, 0, 4 (upper, lower, upper row) in the shipped home scene; the
// overlay is laid out for a view 30 units high, its home icon 6.5 right of and 2.5 below the
// centre. The run is 640 x 400 pixels, so that icon is at (320 + 6.5 * 400 / 30, 200 - 2.5 * 400 / 30).
constexpr const char* kScript = R"([
  {"at": 5, "probe": "scene"},
  {"at": 5, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 5, "probe": "setting", "key": "REWARD_AFTER_SCENE"},
  {"at": 6, "do": "tap", "world": [0, -1.2]},

  // The scenes of seed 11 are the spring bed (its player finishes it about 40 s after it shows)
  // and the worm's orchard (about 25 s): the overlay's home icon is tapped well after each.
  {"at": 11, "probe": "scene"},
  {"at": 11, "probe": "field", "object": "HomeSceneMemory", "component": "HomeSceneMemory", "field": "latestShuffles"},
  {"at": 12, "do": "tap", "world": [-4, 2]},
  {"at": 13, "probe": "field", "object": "HomeScene", "component": "HomeSceneAnimated", "field": "buttonsEnabled"},
  {"at": 15.3, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 20, "probe": "scene"},
  {"at": 65, "probe": "object", "object": "CompletionOverlay"},
  {"at": 65, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 65.5, "do": "tap", "screen": [406.7, 166.7]},

  {"at": 70, "probe": "scene"},
  {"at": 70, "probe": "field", "object": "HomeSceneMemory", "component": "HomeSceneMemory", "field": "latestShuffles"},
  {"at": 70, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 71, "do": "tap", "world": [0, -2]},
  {"at": 74.3, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 79, "probe": "scene"},
  {"at": 115, "probe": "setting", "key": "SAVED_GAME_STATE"},
  {"at": 115.5, "do": "tap", "screen": [406.7, 166.7]},
  {"at": 120, "probe": "scene"},
  {"at": 120, "probe": "inputEnabled"}
])";

class RoadOfTapTest : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::MakeTempDir("grove-road");
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Run(const std::string& args) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                    std::string(GROVE_BINARY) + "' " + args + " > '" +
                                    (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Probe lines by their time and kind ("scene", "setting:SAVED_GAME_STATE", "field:latestShuffles").
std::map<std::string, json> Probes(const std::string& out) {
    std::map<std::string, json> byKey;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        std::ostringstream at;
        at << j["at"].get<double>();
        std::string key = at.str() + " " + j["probe"].get<std::string>();
        if (j.contains("key")) key += ":" + j["key"].get<std::string>();
        if (j.contains("field")) key += ":" + j["field"].get<std::string>();
        byKey[key] = j;
    }
    return byKey;
}

game::SavedGame Record(const json& probe) {
    game::SavedGame record;
    EXPECT_EQ(probe["type"], "string") << probe.dump();
    if (probe["type"] == "string") {
        EXPECT_TRUE(game::SavedGame::FromJson(probe["value"].get<std::string>(), record));
    }
    return record;
}

// IconType values as the field probe prints them: names, numbers or numbers in text.
std::vector<game::IconType> Types(const json& probe) {
    std::vector<game::IconType> out;
    for (const json& v : probe["value"]) {
        if (v.is_number()) {
            out.push_back(static_cast<game::IconType>(v.get<int>()));
            continue;
        }
        const std::string s = v.get<std::string>();
        bool named = false;
        for (const auto& e : game::IconTypes::Table())
            if (s == e.name) {
                out.push_back(e.type);
                named = true;
            }
        if (!named) out.push_back(static_cast<game::IconType>(std::stoi(s)));
    }
    return out;
}

TEST_F(RoadOfTapTest, TwoRoundsFromTheHubThroughACompletedSceneAndBackStoreTheStarsAndCounts) {
    testing_support::WriteFile(dir / "road.json", kScript);
    const int code = Run("--headless --autoplay --seed 11 --reward-share 1 --window 640x400 --data-dir '" +
                         (dir / "data").string() + "' --script '" + (dir / "road.json").string() + "'");
    const std::string err = Read(dir / "err.txt");
    ASSERT_EQ(code, 0) << err;
    std::map<std::string, json> p;
    ASSERT_NO_THROW(p = Probes(Read(dir / "out.txt"))) << Read(dir / "out.txt");

    // The first launch: three stars, topped up to five; this launch's draw gives stars.
    EXPECT_EQ(p["5 scene"]["value"], "MainMenu");
    EXPECT_EQ(Record(p["5 setting:SAVED_GAME_STATE"]), (game::SavedGame{5, 0, 0}));
    EXPECT_EQ(p["5 setting:REWARD_AFTER_SCENE"]["value"], 1);

    // Home after the play button; the first screen is the first three entries of the memory.
    EXPECT_EQ(p["11 scene"]["value"], "HomeScene");
    const std::vector<game::IconType> first = Types(p["11 field:latestShuffles"]);
    ASSERT_EQ(first.size(), 3u) << p["11 field:latestShuffles"].dump();
    EXPECT_EQ(p["13 field:buttonsEnabled"]["value"], false) << "an icon was chosen";
    // A star flew into the icon: spent as the change began, one game more.
    EXPECT_EQ(Record(p["15.3 setting:SAVED_GAME_STATE"]), (game::SavedGame{4, 1, 0}));
    EXPECT_EQ(p["20 scene"]["value"], game::IconTypes::SceneName(first[0])) << "the upper left icon's scene";
    // The completion overlay with a reward star.
    EXPECT_EQ(p["65 object"]["found"], true);
    EXPECT_EQ(Record(p["65 setting:SAVED_GAME_STATE"]), (game::SavedGame{5, 1, 0}));

    // Home again with three scenes not shown lately.
    EXPECT_EQ(p["70 scene"]["value"], "HomeScene");
    const std::vector<game::IconType> memory = Types(p["70 field:latestShuffles"]);
    ASSERT_EQ(memory.size(), 6u) << p["70 field:latestShuffles"].dump();
    const std::vector<game::IconType> second(memory.begin() + 3, memory.end());
    for (game::IconType t : second) EXPECT_EQ(std::count(first.begin(), first.end(), t), 0);
    EXPECT_EQ(Record(p["70 setting:SAVED_GAME_STATE"]), (game::SavedGame{5, 1, 0}));

    // The second round through the lower icon.
    EXPECT_EQ(Record(p["74.3 setting:SAVED_GAME_STATE"]), (game::SavedGame{4, 2, 0}));
    EXPECT_EQ(p["79 scene"]["value"], game::IconTypes::SceneName(second[1]));
    EXPECT_EQ(Record(p["115 setting:SAVED_GAME_STATE"]), (game::SavedGame{5, 2, 0}));
    EXPECT_EQ(p["120 scene"]["value"], "HomeScene");
    EXPECT_EQ(p["120 inputEnabled"]["value"], true);

    EXPECT_EQ(err.find("ERROR: "), std::string::npos) << err.substr(err.find("ERROR: "), 400);
}

}  // namespace
