/*
 * Feeds lists of command line words to ParseFlags and compares the AppFlags it fills, or the
 * message it gives when it refuses them. Lists that should pass go through Parse, which reports a
 * refusal as a test failure; bad ones call ParseFlags directly so that the message can be checked.
 * The default data folder is worked out from a made-up environment, and the default content folder
 * from real folders under the system's temporary directory. The tests share no state and can run
 * in any order.
 */
#include "engine/app/Flags.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

using engine::AppFlags;
using engine::ParseFlags;

namespace {

// The list starts with the first flag, without the program's name. The check is an EXPECT because
// gtest's ASSERT macros can't be used in a function that returns a value; after a refusal the
// caller goes on with whatever was filled in.
AppFlags Parse(std::vector<std::string> args) {
    AppFlags f;
    std::string error;
    EXPECT_TRUE(ParseFlags(args, f, error)) << error;
    return f;
}

}  // namespace

TEST(Flags, EveryFlagIsRead) {
    // Values come both as the next word and after an equals sign, and --screenshot-at is given
    // once each way: the second adds to the list and doesn't replace the first.
    AppFlags f = Parse({"--headless",
                        "--seconds",
                        "2.5",
                        "--data-dir",
                        "/tmp/d",
                        "--seed",
                        "42",
                        "--script",
                        "s.json",
                        "--scene",
                        "HomeScene",
                        "--season=winter",
                        "--screenshot-at",
                        "1.5:out/a.png",
                        "--screenshot-at=3:b.png",
                        "--window",
                        "640x480",
                        "--fullscreen",
                        "--renderer=software",
                        "--mute",
                        "--remote-settings",
                        "r.json",
                        "--reward-share",
                        "0.5",
                        "--autoplay",
                        "--verbose",
                        "--content",
                        "/opt/grove/content"});
    EXPECT_TRUE(f.headless);
    // seconds, seed and rewardShare are optional values, so each is asserted to be present before
    // it is read.
    ASSERT_TRUE(f.seconds);
    EXPECT_DOUBLE_EQ(*f.seconds, 2.5);
    EXPECT_EQ(f.dataDir, "/tmp/d");
    ASSERT_TRUE(f.seed);
    EXPECT_EQ(*f.seed, 42u);
    EXPECT_EQ(f.script, "s.json");
    EXPECT_EQ(f.scene, "HomeScene");
    EXPECT_EQ(f.season, "winter");
    ASSERT_EQ(f.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(f.screenshots[0].at, 1.5);
    EXPECT_EQ(f.screenshots[0].file, "out/a.png");
    EXPECT_DOUBLE_EQ(f.screenshots[1].at, 3);
    EXPECT_EQ(f.screenshots[1].file, "b.png");
    EXPECT_EQ(f.windowWidth, 640);
    EXPECT_EQ(f.windowHeight, 480);
    EXPECT_TRUE(f.fullscreen);
    EXPECT_EQ(f.renderer, "software");
    EXPECT_TRUE(f.mute);
    EXPECT_EQ(f.remoteSettings, "r.json");
    ASSERT_TRUE(f.rewardShare);
    EXPECT_FLOAT_EQ(*f.rewardShare, 0.5f);
    EXPECT_TRUE(f.autoplay);
    EXPECT_TRUE(f.verbose);
    EXPECT_EQ(f.content, "/opt/grove/content");
    EXPECT_FALSE(f.help);
}

TEST(Flags, DefaultsWhenNothingIsGiven) {
    AppFlags f = Parse({});
    EXPECT_FALSE(f.headless);
    // An absent seed or run time stays apart from every number, so a seed of 0 would not look like
    // no seed.
    EXPECT_FALSE(f.seconds);
    EXPECT_FALSE(f.seed);
    EXPECT_TRUE(f.dataDir.empty());
    EXPECT_TRUE(f.scene.empty());
    EXPECT_TRUE(f.season.empty());
    // Zero can stand for "not given" because --window refuses a zero width, as the cases of the
    // next test show.
    EXPECT_EQ(f.windowWidth, 0);
    EXPECT_EQ(f.fastForward, 1);
    EXPECT_EQ(Parse({"--fast-forward=4"}).fastForward, 4);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--check-display"}).checkDisplay);
    // A file name may itself hold a colon: only the first one separates the time.
    EXPECT_EQ(Parse({"--screenshot-at", "2:a:b.png"}).screenshots[0].file, "a:b.png");
}

TEST(Flags, BadFlagsAndValuesAreRefusedWithTheFlagNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // part of the message
    };
    // A word with two dashes is never taken as a value: in "--data-dir --headless" the value
    // counts as missing, and "--content=--x" fares the same. A single dash does pass as a value,
    // so "--seconds -1" is refused for its number. Numbers must fill the whole word, which rules
    // out "1s", and an equals sign with nothing after it is reported as the value "".
    const Case cases[] = {
        {{"--frobnicate"}, "unknown flag \"--frobnicate\""},
        {{"-x"}, "unknown flag \"-x\""},
        {{"headless"}, "unknown flag \"headless\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds: \"abc\""},
        {{"--seconds", "0"}, "--seconds: \"0\""},
        {{"--seconds", "-1"}, "--seconds: \"-1\""},
        {{"--seconds", "nan"}, "--seconds: \"nan\""},
        {{"--seconds", "1s"}, "--seconds: \"1s\""},
        {{"--seed", "-3"}, "--seed: \"-3\""},
        {{"--seed", "1.5"}, "--seed: \"1.5\""},
        {{"--window", "640"}, "--window: \"640\""},
        {{"--window", "0x480"}, "--window: \"0x480\""},
        {{"--window", "640x"}, "--window: \"640x\""},
        {{"--window", "99999x480"}, "--window: \"99999x480\""},
        {{"--renderer", "vulkan"}, "--renderer: \"vulkan\" is not gl, sdl or software"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--screenshot-at", "a.png"}, "--screenshot-at: \"a.png\""},
        {{"--screenshot-at", "x:a.png"}, "--screenshot-at: \"x:a.png\""},
        {{"--screenshot-at", "2:"}, "--screenshot-at: \"2:\""},
        {{"--screenshot-at", "-1:a.png"}, "--screenshot-at: \"-1:a.png\""},
        {{"--reward-share", "1.5"}, "--reward-share: \"1.5\""},
        {{"--reward-share", "-0.1"}, "--reward-share: \"-0.1\""},
        {{"--season", "autumn"}, "--season: \"autumn\" is not spring, summer, fall or winter"},
        {{"--season", "Winter"}, "--season: \"Winter\""},
        {{"--season"}, "--season needs a value"},
        {{"--fast-forward", "0"}, "--fast-forward: \"0\""},
        {{"--fast-forward", "17"}, "--fast-forward: \"17\""},
        {{"--fast-forward", "2.5"}, "--fast-forward: \"2.5\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir: \"\""},
        {{"--content="}, "--content: \"\""},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--scene", "HomeScene", "--script"}, "--script needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value (\"--headless\" is a flag"},
        {{"--script", "--seed", "3"}, "--script needs a value"},
        {{"--content=--x"}, "--content needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the search below.
        AppFlags f;
        std::string error;
        EXPECT_FALSE(ParseFlags(c.args, f, error)) << c.args[0];
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error;
    }
}

TEST(Flags, DataFolderFollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. Empty or "relative", it gives way to
    // HOME, and /home/a becomes /home/a/.local/share/grove. With neither set the result is an
    // empty path.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/a"}}, "/x/data/grove"},
        {{{"HOME", "/home/a"}}, "/home/a/.local/share/grove"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/grove"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/a"}}, "/home/a/.local/share/grove"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers as getenv does, with null for a name that isn't set, which keeps unset apart
        // from empty. The returned pointer stays good because the case's map outlives the call.
        auto dir = engine::DefaultDataDir([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(dir.string(), c.expected);
    }
}

TEST(Flags, ContentIsFoundBesideAnInstalledProgramElseInTheSourceTree) {
    // The process id keeps test programs running at the same time out of each other's folders; the
    // removal that follows clears what an earlier run with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("grove-flags-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    auto project = [](const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before any lookup.
        std::ofstream(dir / "project.json") << "{}";
    };
    project(root / "prefix/share/grove/content");
    project(root / "portable/content");
    std::filesystem::create_directories(root / "elsewhere");
    // From prefix/bin the search goes up to prefix and down into share/grove/content, while a
    // portable program has content right beside it. No program file is made here: the path alone
    // decides.
    EXPECT_EQ(engine::DefaultContentDir(root / "prefix/bin/grove"), root / "prefix/share/grove/content");
    EXPECT_EQ(engine::DefaultContentDir(root / "portable/grove"), root / "portable/content");
    // With no content near the program, or no program path at all, the folder set at build time is
    // the answer.
    EXPECT_EQ(engine::DefaultContentDir(root / "elsewhere/grove"), std::filesystem::path(GROVE_CONTENT_DIR));
    EXPECT_EQ(engine::DefaultContentDir({}), std::filesystem::path(GROVE_CONTENT_DIR));
    std::filesystem::remove_all(root);
}

TEST(Flags, HelpNamesEveryFlag) {
    std::string help = engine::FlagsHelp();
    // This list is kept by hand: a new flag is only held to the help text once its name is added
    // here.
    for (const char* flag : {"--headless", "--seconds", "--data-dir", "--seed", "--script", "--scene",
                             "--season", "--screenshot-at", "--window", "--fullscreen", "--renderer", "--mute",
                             "--remote-settings",
                             "--reward-share", "--autoplay", "--content", "--verbose", "--check-display",
                             "--fast-forward", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}
