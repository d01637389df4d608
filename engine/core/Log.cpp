/*
 * Routes each line to the sink, to stderr or to both, as the echo and verbose flags decide.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
    if (sink_) sink_(line);
    // Without a sink, stderr gets the line even when echo is off.
    if (echo_ || !sink_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void Log::Info(std::string_view line) { Write(line); }

void Log::Debug(std::string_view line) {
    if (verbose_) {
        Write(line);
    } else if (sink_) {
        sink_(line);
    }
}

void Log::Error(std::string_view message) {
    std::string line = "ERROR: ";
    line += message;
    Write(line);
}

}  // namespace engine
