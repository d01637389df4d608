// Log lines. Error lines begin with "ERROR: "; a sink can be attached to capture lines (tests do).
// Debug lines (traces for the developer) reach stderr only when verbose; a sink sees them always.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    void Info(std::string_view line);
    void Debug(std::string_view line);
    // Writes "ERROR: " followed by the message.
    void Error(std::string_view message);
    // Writes the line as given (for callers whose wording already carries its own prefix).
    void Write(std::string_view line);

    // Lines go to stderr unless a sink is set; SetSink({}) restores stderr.
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void SetEchoToStderr(bool echo) { echo_ = echo; }
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    bool verbose() const { return verbose_; }

private:
    Sink sink_;
    bool echo_ = true;
    bool verbose_ = false;
};

// Builds a line from streamable parts: Log::Format("Stars now: ", 5).
template <class... Parts>
std::string Format(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace engine
