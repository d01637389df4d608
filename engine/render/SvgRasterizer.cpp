/*
 * Turns SVG text into pixel images through librsvg and cairo. Both constructors hand their text to
 * Parse(), which refuses oversized documents before librsvg sees them and sets handle_ only when
 * parsing succeeds. A null handle_ therefore marks an unusable document: ok() is false and
 * Rasterize() gives a placeholder. The text is kept after parsing because RootAttribute() searches
 * it directly.
 */
#include "engine/render/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/CairoTarget.h"

namespace engine {

// Owns one reference to the librsvg document and drops it on destruction.
struct SvgRasterizer::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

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

// Takes ownership of error and frees it, so callers must not use it afterwards; null gives
// "unknown error". Trailing whitespace goes, to keep the log entry on one line.
std::string ErrorText(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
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

// Each early return leaves handle_ null after logging one error. path is null for a document given
// as text, which then has no base file.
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
    // The stream reads text in place, without copying or owning it. That works because the
    // synchronous parse below finishes before the text can change or go.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
    // The base file lets the document refer to pictures beside it.
    GFile* base = path ? g_file_new_for_path(path->c_str()) : nullptr;
    GError* error = nullptr;
    RsvgHandle* rsvg =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(stream);
    if (base) g_object_unref(base);
    if (!rsvg) {
        // librsvg's message carries the line and column of XML faults.
        log_->Error(Format("SVG '", name_, "' could not be parsed: ", ErrorText(error)));
        return;
    }
    // From here on ok() is true, even if no size is found below.
    handle_ = std::make_unique<Handle>();
    handle_->rsvg = rsvg;

    gdouble w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h)) {
        intrinsicSize_ = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        // Without a pixel size, for example when width and height are absent or percentages, the
        // viewBox stands in: "0 0 200 100" gives {200, 100}. Its origin plays no part in the size.
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        if (hasViewBox)
            intrinsicSize_ = {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    }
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
    // Clamping comes first so that the placeholder is bounded too; a zero or negative side becomes
    // 1.
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    if (!handle_) return Image::Placeholder(width, height);
    if (static_cast<long long>(width) * height > MaxPixels) {
        // Keep the shape of the picture, at the most pixels one picture may have.
        const double shrink =
            std::sqrt(static_cast<double>(MaxPixels) / (static_cast<double>(width) * height));
        log_->Error(Format("SVG '", name_, "': ", width, "x", height, " pixels is too many; drawn smaller"));
        // Both sides shrink by the same factor and round down, which keeps the product within the
        // limit: 8192 x 4096 becomes 5792 x 2896. The image can thus be smaller than asked, so
        // take its size from the image itself.
        width = std::max(1, static_cast<int>(width * shrink));
        height = std::max(1, static_cast<int>(height * shrink));
    }

    CairoTarget target(width, height);
    if (!target.ok()) {
        log_->Error(Format("SVG '", name_, "': no memory for ", width, "x", height, " pixels"));
        return Image::Placeholder(width, height);
    }
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    // A failed render drops whatever was already drawn and gives a placeholder of the same size.
    if (!rsvg_handle_render_document(handle_->rsvg, target.context(), &viewport, &error)) {
        log_->Error(Format("SVG '", name_, "' could not be drawn: ", ErrorText(error)));
        return Image::Placeholder(width, height);
    }
    return target.Finish();
}

Image SvgRasterizer::RasterizeFile(const std::string& path, int width, int height, Log& log) {
    // The parsed document lives only for this call; a file that fails to load still yields a
    // placeholder of the clamped size.
    return SvgRasterizer(path, log).Rasterize(width, height);
}

}  // namespace engine
