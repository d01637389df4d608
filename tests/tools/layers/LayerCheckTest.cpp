/*
 * Feeds made-up source files to layers::Check as path and text pairs, so nothing is read from disk
 * and the verdicts depend only on the floor table. One test runs a table of single-include cases,
 * fine and refused, and compares the message; the other checks the line numbers reported for a
 * file with several includes. Moving a folder to another floor can change the outcomes expected
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/LayerCheck.h"

namespace {

struct Case {
    const char* file;
    const char* text;
    const char* expected;  // a piece of the one message, or null when the include is fine
};

TEST(LayerCheck, EachIncludeIsJudgedByTheFloorsOfBothFolders) {
    // Engine floors end at 7 and game floors start at 10, so an engine file including the game is
    // caught as an ordinary upward include: game/app is 13, engine/world 6. A path with ".." must
    // be refused before its folder is looked up, since "../activities/Scene.h" belongs to no known
    // folder and would otherwise be skipped.
    const Case cases[] = {
        // Downward and within a folder: fine, in the engine and in the game.
        {"engine/render/Sprite.h", "#include \"engine/core/Math.h\"\n", nullptr},
        {"engine/render/backend/Gl.cpp", "#include \"engine/render/Sprite.h\"\n", nullptr},
        {"game/props/PondScript.h", "#include \"game/characters/IPond.h\"\n", nullptr},
        {"game/autoplay/players/P.cpp", "#include \"game/activities/Star.h\"\n", nullptr},
        {"game/GameComponents.cpp", "#include \"game/home/HomeComponents.h\"\n", nullptr},
        {"game/util/MathUtil.h", "#include \"engine/world/World.h\"\n", nullptr},
        {"game/world/X.h", "#include <vector>\n#include \"nlohmann/json.hpp\"\n", nullptr},
        // Upward, in each part of the tree.
        {"engine/core/Object.h", "#include \"engine/anim/TweenTargets.h\"\n",
         "engine/anim stands above engine/core"},
        {"game/characters/Fish.cpp", "  #  include \"game/props/PondScript.h\"\n",
         "game/props stands above game/characters"},
        {"game/input/Setup.cpp", "#include \"game/world/WorldTime.h\"\n",
         "game/world stands above game/input"},
        {"engine/world/World.h", "#include \"game/app/Global.h\"\n", "game/app stands above engine/world"},
        // Sideways, and around the order.
        {"engine/physics/Body.h", "#include \"engine/storage/Settings.h\"\n", "the same floor"},
        {"game/props/Cage.cpp", "#include \"../activities/Scene.h\"\n", "from the source root"},
        // Folders the order does not know.
        {"game/weather/Rain.h", "#include \"engine/core/Math.h\"\n", "has no floor"},
        {"game/props/Rain.h", "#include \"game/weather/Cloud.h\"\n", "a folder with no floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        const auto found = layers::Check({{c.file, c.text}});
        if (!c.expected) {
            // The streamed message is evaluated only when the check fails, so found[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(found.empty()) << found[0].message;
            continue;
        }
        // Has to be fatal: the next lines index found[0]. It also ends the loop, leaving later
        // cases unchecked.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, c.file);
        EXPECT_NE(found[0].message.find(c.expected), std::string::npos) << found[0].message;
    }
}

TEST(LayerCheck, NamesTheLineOfEachUpwardInclude) {
    const auto found = layers::Check({{"game/world/Sun.cpp",
                                       "#include \"game/world/Sun.h\"\n"
                                       "\n"
                                       "#include \"game/characters/OrbitScript.h\"\n"
                                       "#include \"game/util/MathUtil.h\"\n"
                                       "#include \"game/home/IconType.h\"\n"}});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[1].line, 5);
}

}  // namespace
