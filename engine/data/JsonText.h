// Reading JSON text from outside (settings, scenes, scripts, sounds...): every error of the parser
// becomes a message with a line and column, absurd nesting is refused, and values quoted in
// messages are short excerpts.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file we write; deep enough that printing or copying a value cannot exhaust the stack.
constexpr int kMaxJsonDepth = 128;

struct JsonError {
    size_t line = 1, column = 1;
    std::string reason;
    // "line L, column C: reason"
    std::string ToString() const;
};

// Parses `text` into `out`. False with `error` set on any fault: bad syntax, a number out of range
// (1e400), nesting deeper than kMaxJsonDepth. Never throws.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonError& error, bool allowComments = false);

// At most about `maxChars` characters of the value as JSON, ending "..." when cut. Safe on any value.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 80);

}  // namespace engine
