// A headless script: timed actions (touches, settings, screenshots, quit) and probes that print
// what the game is doing as JSON lines. The format is documented in the README ("Headless scripts")
// and kept stable: reports are reproduced and the app is tested end to end with it.
//
//   [
//     {"at": 0.5, "probe": "scene"},
//     {"at": 1.0, "do": "tap", "world": [0, -2]},
//     {"do": "wait", "seconds": 2},
//     {"probe": "setting", "key": "MAIN_MENU_SEEN_COUNT"}
//   ]
//
// An entry without "at" runs at the time of the entry before it; a wait moves that time on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptPoint {
    bool world = false;  // world units through the main camera; else screen pixels, origin bottom-left
    Vec2 value;
};

struct ScriptEntry {
    enum class Kind {
        // actions
        TAP,
        PRESS,
        DRAG,
        SWIPE,
        SET_SETTING,
        WAIT,
        SCREENSHOT,
        QUIT,
        // probes
        PROBE_SCENE,
        PROBE_SETTING,
        PROBE_OBJECT,
        PROBE_FIELD,
        PROBE_INPUT_ENABLED,
        PROBE_TIME,
    };
    enum class ValueType { INT, FLOAT, STRING };

    Kind kind = Kind::WAIT;
    double at = 0;     // when it runs, in seconds of game time (a wait: when it ends)
    int index = 0;     // place in the file, from 0
    int line = 0;      // line of the entry in the file, from 1
    std::string name;  // the "do" or "probe" word as written, for messages and output

    ScriptPoint from, to;  // touches: "screen"/"world" is `from`; drags and swipes also `to`
    double seconds = 0;    // press hold, drag and swipe length, wait length

    std::string key;  // settings
    ValueType valueType = ValueType::INT;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    std::string file;       // screenshot
    std::string object;     // object and field probes: a name or a path "Root/Child"
    std::string component;  // field probe: the registered type name
    std::string field;      // field probe
};

struct Script {
    std::string file;                  // for messages
    std::vector<ScriptEntry> entries;  // in running order (by time, then file order)
};

// Parses script text; `file` names it in messages. Nothing, with a message naming the file, the
// line and the entry, when the text is not a valid script.
std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error);
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error);

}  // namespace engine
