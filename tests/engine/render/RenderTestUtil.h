// Helpers for the render tests: a captured log, pixel comparisons and optional PNG dumps.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFile.h"

namespace engine::test {

// Records log lines in memory, compares pixels, dumps pictures on request and makes temporary
// folders. A test passes the log member to the code it exercises, then asks ErrorCount or Has
// about the recorded lines; PixelIs checks an image through Near. The sink holds a pointer to its
// CapturedLog, so the object must stay where it was built while its log is in use.
struct CapturedLog {
    Log log;
    std::vector<std::string> lines;
    CapturedLog() {
        log.SetEchoToStderr(false);
        log.SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    int ErrorCount() const {
        int n = 0;
        for (const auto& l : lines) n += l.starts_with("ERROR: ");
        return n;
    }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// The tolerance is inclusive and applies to each channel separately, alpha too: with 3, a red of
// 250 matches 253 but not 254.
inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(const Image& image, int x, int y, Color32 expected,
                                          int tolerance = 3) {
    // Checked before the read, so a coordinate off the image fails the assertion with a message
    // instead of reaching At.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is outside the image";
    Color32 c = image.At(x, y);
    if (Near(c, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ","
           << int(c.a) << "), expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

// Alpha plays no part: a fully transparent white counts as 255.
inline float Brightness(Color32 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

// Set GROVE_RENDER_DUMP=folder to keep the pictures the tests draw, for looking at them.
inline void Dump(const Image& image, const std::string& name) {
    const char* dir = std::getenv("GROVE_RENDER_DUMP");
    if (!dir || !*dir) return;
    // A log of its own keeps SavePng's messages out of the lines a test counts.
    Log quiet;
    std::filesystem::create_directories(dir);
    SavePng(image, std::string(dir) + "/" + name + ".png", quiet);
}

// A fresh folder under the system temp folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        // The process id separates test programs running side by side; the counter separates
        // folders within one of them.
        path_ = std::filesystem::temp_directory_path() /
                ("grove-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload taking an error code does not throw on a failed removal, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& relative, const std::string& contents) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        FILE* f = std::fopen(file.c_str(), "wb");
        EXPECT_NE(f, nullptr) << file;
        // EXPECT_NE records the failure but carries on, so a null file must be stopped here before
        // fwrite.
        if (!f) return file.string();
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
        return file.string();
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace engine::test
