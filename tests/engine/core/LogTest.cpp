// The log: errors are marked, and the developer's traces reach stderr only when verbose, while a
// sink (the tests' capture) sees every line.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, DebugLinesReachStderrOnlyWhenVerboseAndASinkAlways) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        engine::Log log;
        log.SetVerbose(verbose);
        testing::internal::CaptureStderr();
        log.Info("seed 7");
        log.Debug("Touch began: 0");
        log.Error("broken");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("seed 7\n"), std::string::npos) << err;
        EXPECT_NE(err.find("ERROR: broken\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("Touch began") != std::string::npos, verbose) << err;

        std::vector<std::string> lines;
        log.SetSink([&](std::string_view line) { lines.emplace_back(line); });
        log.Debug("Re-sorted 3 renderers.");
        EXPECT_EQ(lines, std::vector<std::string>{"Re-sorted 3 renderers."});
    }
}

}  // namespace
