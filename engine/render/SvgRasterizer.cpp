#include "engine/render/SvgRasterizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Largest side we agree to rasterise; a bad size in data must not ask for gigabytes.
constexpr int MaxSide = 8192;
// What one picture may cost: flat art for a child's screen is far below all three. Beyond them a
// picture is refused (and named in the log) rather than stalling the start for half a minute.
constexpr size_t MaxFileBytes = 4u << 20;
constexpr size_t MaxElements = 20000;
// The side limit alone would admit 8192 x 8192. This one caps the area at 16777216 pixels, so 8192
// x 2048 still passes at full size.
constexpr long long MaxPixels = 4096LL * 4096;

// Start tags ("<g", "<path"...), a close count of the shapes the document asks librsvg to draw.
size_t ElementCount(std::string_view text, size_t stopAfter) {
    // Counting ends one past stopAfter, which is enough to tell that the limit is exceeded without
    // scanning the rest. End tags, comments and the XML prolog do not count, as no letter follows
    // their "<", but a tag inside a comment does.
    size_t count = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos && count <= stopAfter;
         at = text.find('<', at + 1))
        if (at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1]))) ++count;
    return count;
}

// Finds the root <svg ...> start tag, skipping the prolog and comments.
std::string_view RootTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            size_t end = text.find("-->", at);
            if (end == std::string_view::npos) return {};
            at = end + 3;
            continue;
        }
        // The character after "<svg" must end the name, so a longer name such as "<svgx" is passed
        // over. The tag is returned without its closing ">".
        if (rest.starts_with("<svg") && rest.size() > 4 &&
            (std::isspace(static_cast<unsigned char>(rest[4])) || rest[4] == '>' || rest[4] == '/')) {
            size_t end = rest.find('>');
            return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
        }
        ++at;
    }
    return {};
}

}  // namespace

SvgRasterizer::SvgRasterizer(const std::string& path, Log& log) : name_(path), log_(&log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Error(Format("SVG '", path, "' could not be opened"));
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The member, not the local buffer, is what gets parsed, since RootAttribute() needs the text
    // later.
    text_ = buffer.str();
    Parse(text_, &path);
}

SvgRasterizer::SvgRasterizer(std::string_view text, std::string name, Log& log)
    : name_(std::move(name)), text_(text), log_(&log) {
    Parse(text_, nullptr);
}

// These are defaulted here rather than in the header because unique_ptr needs the complete Handle
// to destroy it.
SvgRasterizer::~SvgRasterizer() = default;
SvgRasterizer::SvgRasterizer(SvgRasterizer&&) noexcept = default;
SvgRasterizer& SvgRasterizer::operator=(SvgRasterizer&&) noexcept = default;

bool SvgRasterizer::ok() const {
    return handle_ != nullptr;
}

void SvgRasterizer::Parse(std::string_view text, const std::string* path) {
    if (text.empty()) {
        log_->Error(Format("SVG '", name_, "' is empty"));
        return;
    }
    if (text.size() > MaxFileBytes) {
        log_->Error(
            Format("SVG '", name_, "' is refused: ", text.size(), " bytes (at most ", MaxFileBytes, ")"));
        return;
    }
    if (size_t elements = ElementCount(text, MaxElements); elements > MaxElements) {
        log_->Error(Format("SVG '", name_, "' is refused: more than ", MaxElements, " elements"));
        return;
    }
    ParseDocument(text, path);
}

std::optional<std::string> SvgRasterizer::RootAttribute(std::string_view attribute) const {
    std::string_view tag = RootTag(text_);
    size_t at = 0;
    while ((at = tag.find(attribute, at)) != std::string_view::npos) {
        // The name must follow whitespace, so a search for "size" does not stop at the end of
        // "data-size".
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t after = at + attribute.size();
        // Moved on before the checks, so every continue below resumes the search after this
        // occurrence instead of finding it again.
        at = after;
        if (!startsWord) continue;
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
        if (after >= tag.size() || tag[after] != '=') continue;
        ++after;
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
        if (after >= tag.size() || (tag[after] != '"' && tag[after] != '\'')) continue;
        char quote = tag[after];
        size_t end = tag.find(quote, after + 1);
        if (end == std::string_view::npos) return std::nullopt;
        // The value is cut out as written, between matching quotes of either kind; entities are
        // not decoded.
        return std::string(tag.substr(after + 1, end - after - 1));
    }
    return std::nullopt;
}

Image SvgRasterizer::Rasterize(int width, int height) const {
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    if (!handle_) return Image::Placeholder(width, height);
    if (static_cast<long long>(width) * height > MaxPixels) {
        // Keep the shape of the picture, at the most pixels one picture may have.
        const double shrink =
            std::sqrt(static_cast<double>(MaxPixels) / (static_cast<double>(width) * height));
        log_->Error(Format("SVG '", name_, "': ", width, "x", height, " pixels is too many; drawn smaller"));
        width = std::max(1, static_cast<int>(width * shrink));
        height = std::max(1, static_cast<int>(height * shrink));
    }

    return Draw(width, height);
}

Image SvgRasterizer::RasterizeFile(const std::string& path, int width, int height, Log& log) {
    // The parsed document lives only for this call; a file that fails to load still yields a
    // placeholder of the clamped size.
    return SvgRasterizer(path, log).Rasterize(width, height);
}

}  // namespace engine
