#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Offset of the first bracket that opens a level beyond the limit, or npos. Strings and comments
// are skipped so brackets inside them do not count.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's message without its "[json.exception...] " id.
std::string Reason(const char* what) {
    std::string msg = what;
    if (!msg.empty() && msg[0] == '[') {
        if (size_t close = msg.find("] "); close != std::string::npos) msg = msg.substr(close + 2);
    }
    // A parse error repeats a place of its own; ours comes first.
    if (msg.rfind("parse error", 0) == 0)
        if (size_t colon = msg.find(": "); colon != std::string::npos) msg = msg.substr(colon + 2);
    return msg;
}

std::string Quote(const std::string& s, size_t limit) {
    // A long string is cut before quoting; a cut UTF-8 sequence is shown replaced.
    return json(s.size() > limit ? s.substr(0, limit) : s)
        .dump(-1, ' ', false, json::error_handler_t::replace);
}

// Writes until `out` reaches `limit`; each level writes a bracket before going deeper, so the
// recursion is never deeper than the limit.
void Excerpt(const json& v, size_t limit, std::string& out) {
    if (out.size() >= limit) return;
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < limit; ++it) {
            if (!first) out += ',';
            first = false;
            out += Quote(it.key(), limit);
            out += ':';
            Excerpt(it.value(), limit, out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < limit; ++it) {
            if (!first) out += ',';
            first = false;
            Excerpt(*it, limit, out);
        }
        out += ']';
    } else if (v.is_string()) {
        out += Quote(v.get_ref<const std::string&>(), limit);
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string JsonError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

bool ParseJsonText(std::string_view text, json& out, JsonError& error, bool allowComments) {
    auto fail = [&](size_t byte, std::string reason) {
        error = JsonError{};
        for (size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.reason = std::move(reason);
        out = json();
        return false;
    };
    if (size_t deep = TooDeepAt(text); deep != std::string_view::npos)
        return fail(deep, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        out = json::parse(text, nullptr, true, allowComments);
        return true;
    } catch (const json::parse_error& e) {
        return fail(e.byte > 0 ? e.byte - 1 : 0, Reason(e.what()));
    } catch (const json::out_of_range& e) {
        // A number too large for a double (1e400) names its token; point at its first appearance.
        std::string reason = Reason(e.what());
        size_t at = 0;
        if (size_t q = reason.find(" '"); q != std::string::npos && reason.back() == '\'') {
            std::string token = reason.substr(q + 2, reason.size() - q - 3);
            if (size_t found = text.find(token); found != std::string_view::npos) at = found;
            reason = "number out of range: " + token.substr(0, 40);
        }
        return fail(at, reason);
    } catch (const json::exception& e) {
        return fail(0, Reason(e.what()));
    } catch (const std::exception& e) {
        return fail(0, e.what());
    }
}

std::string JsonExcerpt(const json& value, size_t maxChars) {
    if (maxChars < 4) maxChars = 4;
    std::string out;
    Excerpt(value, maxChars + 1, out);
    if (out.size() > maxChars) out = out.substr(0, maxChars - 3) + "...";
    return out;
}

}  // namespace engine
