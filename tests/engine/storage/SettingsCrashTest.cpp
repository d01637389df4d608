// A writer killed at random moments must always leave a whole store behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Settings;
using storage_test::CapturedLog;
using storage_test::EntriesStartingWith;
using storage_test::TempFolder;
namespace fs = std::filesystem;

// The values written at step n grow with n, so a file cut short would show.
std::string TextAt(int n) {
    return n == 0 ? "" : std::to_string(n) + ":" + std::string(n % 3000, char('a' + n % 26));
}
float FloatAt(int n) {
    return n * 0.5f;
}

// Child: continues from what the file holds and writes forever; never returns.
// With background writes, the writer thread is killed mid-write instead of the caller.
[[noreturn]] void RunWriter(const fs::path& file, int readyFd, bool background) {
    engine::Log log;
    log.SetEchoToStderr(false);
    log.SetSink([](std::string_view line) {
        if (line.rfind("ERROR: ", 0) == 0) ::_exit(3);
    });
    Settings s(file, log);
    s.SetBackgroundWrites(background);
    int n = s.GetInt("COUNT");
    // Make the three keys agree with COUNT before the parent may kill us.
    s.SetString("TEXT", TextAt(n));
    s.SetFloat("HALF", FloatAt(n));
    s.Flush();
    if (::write(readyFd, "r", 1) != 1) ::_exit(4);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        ++n;
        s.SetInt("COUNT", n);
        s.SetString("TEXT", TextAt(n));
        s.SetFloat("HALF", FloatAt(n));
    }
    ::_exit(5);
}

TEST(SettingsCrashTest, WriterKilledAtRandomMomentsLeavesAWholeStore) {
    TempFolder dir;
    const fs::path file = dir / "settings.json";
    std::mt19937 rng(20251223);
    std::uniform_int_distribution<int> pauseMicros(200, 6000);
    int lastCount = 0;
    for (int round = 0; round < 20; ++round) {
        const bool background = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (background ? ", background writes" : ""));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            RunWriter(file, ready[1], background);
        }
        ::close(ready[1]);
        char byte = 0;
        ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with code " << WEXITSTATUS(status);

        CapturedLog log;
        Settings s(file, log.log);
        ASSERT_TRUE(log.Errors().empty()) << log.All();
        // Keys are written one by one in the order COUNT, TEXT, HALF.
        const int n = s.GetInt("COUNT");
        EXPECT_GE(n, lastCount);
        const std::string text = s.GetString("TEXT", "?");
        EXPECT_TRUE(text == TextAt(n) || (n > 0 && text == TextAt(n - 1)))
            << "COUNT " << n << ", TEXT " << text.substr(0, 20);
        const float half = s.GetFloat("HALF", -1);
        EXPECT_TRUE(half == FloatAt(n) || (n > 0 && half == FloatAt(n - 1)))
            << "COUNT " << n << ", HALF " << half;
        EXPECT_TRUE(EntriesStartingWith(dir.path(), "settings.json.tmp-").empty());
        EXPECT_TRUE(EntriesStartingWith(dir.path(), "settings.json.broken-").empty());
        lastCount = n;
    }
    EXPECT_GT(lastCount, 0) << "the writer never got a change through";
}

}  // namespace
