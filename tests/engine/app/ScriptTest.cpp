/*
 * Feeds JSON text to ParseScript and checks what comes back: a script whose entries are ready to
 * run in order, or a false result with a message in the caller's error string. Accepting tests
 * print that string when the result is missing, so a failure shows the parser's own reason. The
 * tests cover the fields filled in for actions and probes, the times entries take when they give
 * none, the default lengths of touches, and the wording and place of errors. LoadScript is tried
 * just for a path that cannot be opened.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

using engine::ParseScript;
using engine::Script;
using K = engine::ScriptEntry::Kind;

TEST(Script, ReadsEveryActionAndProbe) {
    const std::string text = R"([
  // comments are allowed, for notes on what a script checks
  {"at": 0.5, "do": "tap", "screen": [10, 20]},
  {"at": 1, "do": "press", "world": [1.5, -2], "seconds": 0.8},
  {"at": 1, "do": "drag", "from": [0, 0], "to": [3, 0], "space": "world", "seconds": 0.4},
  {"at": 2, "do": "swipe", "from": [100, 100], "to": [900, 100], "fast": true},
  {"at": 2, "do": "setSetting", "key": "A", "int": 3},
  {"at": 2, "do": "setSetting", "key": "B", "float": 0.25},
  {"at": 2, "do": "setSetting", "key": "C", "string": "x"},
  {"at": 3, "do": "screenshot", "file": "out/a.png"},
  {"at": 3, "probe": "scene"},
  {"at": 3, "probe": "setting", "key": "A"},
  {"at": 3, "probe": "object", "object": "Canvas/DissolvePanel"},
  {"at": 3, "probe": "field", "object": "Main Camera", "component": "Camera", "field": "orthographicSize"},
  {"at": 3, "probe": "inputEnabled"},
  {"at": 3, "probe": "time"},
  {"at": 4, "do": "quit"}
])";
    std::string error;
    auto s = ParseScript(text, "s.json", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->entries.size(), 15u);
    // The "at" values in the text never go down, so sorting by time keeps file order and these
    // indexes match the order written above.
    const auto& e = s->entries;
    EXPECT_EQ(e[0].kind, K::TAP);
    // An action with a single position stores it in from; "screen" leaves the world flag off and
    // "world" sets it.
    EXPECT_FALSE(e[0].from.world);
    EXPECT_EQ(e[0].from.value, engine::Vec2(10, 20));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].kind, K::PRESS);
    EXPECT_TRUE(e[1].from.world);
    EXPECT_DOUBLE_EQ(e[1].seconds, 0.8);
    EXPECT_EQ(e[2].kind, K::DRAG);
    // One "space" key covers both ends of a drag.
    EXPECT_TRUE(e[2].from.world && e[2].to.world);
    EXPECT_EQ(e[2].to.value, engine::Vec2(3, 0));
    EXPECT_EQ(e[3].kind, K::SWIPE);
    EXPECT_DOUBLE_EQ(e[3].seconds, 0);  // fast: straight to the end
    EXPECT_EQ(e[4].valueType, engine::ScriptEntry::ValueType::INT);
    EXPECT_EQ(e[4].intValue, 3);
    EXPECT_EQ(e[5].valueType, engine::ScriptEntry::ValueType::FLOAT);
    EXPECT_FLOAT_EQ(e[5].floatValue, 0.25f);
    EXPECT_EQ(e[6].stringValue, "x");
    EXPECT_EQ(e[7].file, "out/a.png");
    EXPECT_EQ(e[8].kind, K::PROBE_SCENE);
    EXPECT_EQ(e[9].key, "A");
    EXPECT_EQ(e[10].object, "Canvas/DissolvePanel");
    EXPECT_EQ(e[11].component, "Camera");
    EXPECT_EQ(e[11].field, "orthographicSize");
    EXPECT_EQ(e[12].kind, K::PROBE_INPUT_ENABLED);
    EXPECT_EQ(e[13].kind, K::PROBE_TIME);
    EXPECT_EQ(e[14].kind, K::QUIT);
    // The quit entry is on the 17th line of the text though it is the 15th entry, so the comment
    // line and the opening bracket are counted.
    EXPECT_EQ(e[14].line, 17);
}

// An entry without "at" takes the running time, 0 at first. Entry 1 sets it to 2, the wait moves
// it to 2 + 1.5 = 3.5 and carries that later time itself, and entry 3 inherits it. Entry 4 goes
// back to 1, which entry 5 inherits, so both run ahead of entry 1.
TEST(Script, TimesFollowTheEntryBeforeAndWaitsMoveThemOn) {
    std::string error;
    auto s = ParseScript(R"([
        {"probe": "scene"},
        {"at": 2, "probe": "time"},
        {"do": "wait", "seconds": 1.5},
        {"probe": "scene"},
        {"at": 1, "probe": "inputEnabled"},
        {"do": "tap", "screen": [0, 0]}
    ])",
                         "s.json", error);
    ASSERT_TRUE(s) << error;
    // Running order: by time, entries of one time in file order.
    std::vector<std::pair<int, double>> order;
    // The index keeps the zero-based place in the file after sorting, which is what lets the order
    // be checked here.
    for (auto& e : s->entries) order.push_back({e.index, e.at});
    std::vector<std::pair<int, double>> expected = {{0, 0}, {4, 1}, {5, 1}, {1, 2}, {2, 3.5}, {3, 3.5}};
    EXPECT_EQ(order, expected);
}

TEST(Script, DefaultsOfTouchLengths) {
    std::string error;
    auto s = ParseScript(R"([{"do": "press", "screen": [0, 0]}, {"do": "drag", "from": [0, 0], "to": [1, 1]},
                             {"do": "swipe", "from": [0, 0], "to": [1, 1]}])",
                         "s.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_DOUBLE_EQ(s->entries[0].seconds, 1);
    EXPECT_DOUBLE_EQ(s->entries[1].seconds, 0.5);
    // A drag without "space" is read as screen positions.
    EXPECT_FALSE(s->entries[1].from.world);
    EXPECT_DOUBLE_EQ(s->entries[2].seconds, 0.25);
    // An empty list is a valid script with nothing to do, not an error.
    EXPECT_TRUE(ParseScript("[]", "empty.json", error)->entries.empty());
}

TEST(Script, BrokenScriptsNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"[\n  {\"at\": 1, \"probe\": \"scene\"}\n  {\"at\": 2}\n]", "s.json:3:3: not valid JSON"},
        {"[\n  {\"at\": 1, \"probe\": \"scene\"},\n", "s.json:3:"},
        {"{\"at\": 1}", "s.json: a script is a JSON list"},
        {"[\n  3\n]", "s.json:2: entry 1: an entry is an object"},
        {"[\n  {\"at\": 1}\n]", "s.json:2: entry 1: needs either \"do\""},
        {"[{\"do\": \"tap\", \"probe\": \"scene\", \"screen\": [0, 0]}]", "entry 1: needs either \"do\""},
        {"[\n{\"probe\": \"scene\"},\n{\"do\": \"jump\"}]",
         "s.json:3: entry 2: unknown action \"jump\" (known:"},
        {"[{\"probe\": \"tap\"}]", "unknown probe \"tap\""},
        {"[{\"do\": \"tap\"}]", "entry 1 (\"tap\"): needs one of \"screen\""},
        {"[{\"do\": \"tap\", \"screen\": [1]}]", "\"screen\" must be [x, y]"},
        {"[{\"do\": \"tap\", \"screen\": [1, 2], \"world\": [1, 2]}]", "needs one of \"screen\""},
        {"[{\"do\": \"tap\", \"scren\": [1, 2]}]", "unknown key \"scren\""},
        {"[{\"at\": -1, \"probe\": \"scene\"}]", "\"at\" must not be below 0"},
        {"[{\"at\": \"soon\", \"probe\": \"scene\"}]", "\"at\" must be a number"},
        {"[{\"do\": \"drag\", \"from\": [0, 0]}]", "(\"drag\"): needs \"from\": [x, y] and \"to\""},
        {"[{\"do\": \"drag\", \"from\": [0, 0], \"to\": [1, 1], \"space\": \"moon\"}]", "\"space\" must be"},
        {"[{\"do\": \"swipe\", \"from\": [0, 0], \"to\": [1, 1], \"fast\": 1}]",
         "\"fast\" must be true or false"},
        {"[{\"do\": \"press\", \"screen\": [0, 0], \"seconds\": -2}]", "\"seconds\" must not be below 0"},
        {"[{\"do\": \"setSetting\", \"key\": \"A\"}]", "needs exactly one of \"int\""},
        {"[{\"do\": \"setSetting\", \"key\": \"A\", \"int\": 1, \"float\": 2}]", "needs exactly one of"},
        {"[{\"do\": \"setSetting\", \"key\": \"A\", \"int\": 1.5}]", "\"int\" must be a whole number"},
        {"[{\"do\": \"setSetting\", \"key\": \"A\", \"int\": 3000000000}]", "fits 32 bits"},
        {"[{\"do\": \"setSetting\", \"int\": 1}]", "needs \"key\""},
        {"[{\"do\": \"wait\"}]", "(\"wait\"): needs \"seconds\""},
        {"[{\"do\": \"screenshot\", \"file\": \"\"}]", "\"file\" must be a non-empty string"},
        {"[{\"probe\": \"setting\"}]", "(\"setting\"): needs \"key\""},
        {"[{\"probe\": \"field\", \"object\": \"A\", \"component\": \"B\"}]", "needs \"field\""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\nmessage: " << error;
    }
}

TEST(Script, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(engine::LoadScript("/no/such/script.json", error));
    EXPECT_NE(error.find("/no/such/script.json"), std::string::npos);
}
