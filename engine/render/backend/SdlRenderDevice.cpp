#include "engine/render/backend/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/backend/DeviceUtil.h"

namespace engine {

namespace {

// One entry of the texture table. A null texture marks a free entry, which Find treats as unknown.
struct Slot {
    SDL_Texture* texture = nullptr;
    // The picture's own size, without the extra column and row a software texture carries, so that
    // uv times size addresses real texels.
    int width = 0;
    int height = 0;
    // Kept so that ReleaseTexture can find the entry in byKey that belongs to this slot.
    std::string key;
    // Set for textures made by CreateTargetTexture; SetTarget turns down the others.
    bool target = false;
};

// Alpha leaves the switch by its break, so a value outside the enum also ends as ordinary alpha
// blending.
SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

// SDL's software triangle filler overflows on triangles much over 10000 pixels across and draws
// nothing; such triangles (a huge backdrop, a dimming overlay) are cut to a band around the output.
constexpr float GuardBand = 2048;

// The point a share t of the way from a to b, with colour and uv carried along so that a cut edge
// looks as it did before. The channel difference is taken as int and may be negative: from 200 to
// 100 at t = 0.25 gives 175.
SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto channel = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
         channel(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// An infinite or NaN corner has no usable crossing point with an edge, so ClipTriangles asks this
// before cutting.
bool Finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

// Cuts each triangle to the rectangle [x0, x1] x [y0, y1] (a polygon of up to seven corners, fanned
// back into triangles); triangles with a non-finite corner are dropped.
void ClipTriangles(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices, float x0, float y0,
                   float x1, float y1, std::vector<SDL_Vertex>& out, std::vector<int>& outIndices) {
    out.clear();
    outIndices.clear();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        SDL_Vertex poly[9], next[9];
        int n = 3;
        for (int k = 0; k < 3; ++k) poly[k] = vertices[indices[t + k]];
        if (!Finite(poly[0]) || !Finite(poly[1]) || !Finite(poly[2])) continue;
        // Each edge of the rectangle as "distance inside" of a point.
        for (int edge = 0; edge < 4 && n >= 3; ++edge) {
            auto inside = [&](const SDL_Vertex& v) {
                switch (edge) {
                    case 0:
                        return v.position.x - x0;
                    case 1:
                        return x1 - v.position.x;
                    case 2:
                        return v.position.y - y0;
                    default:
                        return y1 - v.position.y;
                }
            };
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const SDL_Vertex& a = poly[i];
                const SDL_Vertex& b = poly[(i + 1) % n];
                float da = inside(a), db = inside(b);
                if (da >= 0) next[m++] = a;
                // Cut from the same end whichever way round the side is walked, so the triangle
                // beside this one sharing the side gets the same point and no pixel falls between.
                if ((da >= 0) != (db >= 0))
                    next[m++] = std::tie(a.position.x, a.position.y) < std::tie(b.position.x, b.position.y)
                                    ? Mix(a, b, da / (da - db))
                                    : Mix(b, a, db / (db - da));
            }
            n = m;
            std::copy(next, next + n, poly);
        }
        if (n < 3) continue;
        int base = static_cast<int>(out.size());
        out.insert(out.end(), poly, poly + n);
        for (int i = 1; i + 1 < n; ++i) outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
    }
}

// SDL's software triangle filler works in 32-bit ints on corners truncated to whole pixels and
// doubled: twice the triangle's area in those units, and that area times the texel coordinates of
// the triangle's last corner (a constant of its texture lookup). Past 2^31 the lookup wraps round
// and reads far outside the picture (any picture over some 1100 pixels, turned, did).
// The area itself, with room for the filler's sums over the triangle's bounding box.
constexpr int64_t kAreaLimit = int64_t{1} << 29;
// Room for one texel more at the last corner (see HoldTexelsAcrossPieces).
constexpr int64_t kTexelAreaLimit = std::numeric_limits<int32_t>::max() - kAreaLimit;

struct FillerCorner {
    int64_t x, y;    // as the filler sees the position
    int64_t tx, ty;  // the texel it picks for the uv
};

FillerCorner AsFillerSees(const SDL_Vertex& v, int texWidth, int texHeight) {
    // Positions lie inside the guard band here; uvs inside [0, 1] (SDL refuses others).
    return {int64_t{static_cast<int>(v.position.x)} * 2, int64_t{static_cast<int>(v.position.y)} * 2,
            static_cast<int64_t>(static_cast<int>(std::clamp(v.tex_coord.x, 0.0f, 1.0f) * texWidth)),
            static_cast<int64_t>(static_cast<int>(std::clamp(v.tex_coord.y, 0.0f, 1.0f) * texHeight))};
}

// Makes a triangle safe for the filler without changing what it covers where that can be done:
// turns its corners round (the filler samples the same texels whatever corner comes last) so the
// corner of the smallest texel comes last, and moves a uv sitting on the far edge of the picture
// in a triangle that spans no texel that way (the filler would read one texel past the picture).
// False when the triangle is still too big for its texels and must be cut.
bool FitForFiller(SDL_Vertex (&t)[3], bool textured, int texWidth, int texHeight) {
    FillerCorner c[3];
    for (int k = 0; k < 3; ++k) c[k] = AsFillerSees(t[k], texWidth, texHeight);
    const int64_t area =
        std::abs((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x));
    if (area > kAreaLimit) return false;
    if (!textured || area == 0) return true;
    if (c[0].tx == c[1].tx && c[1].tx == c[2].tx && c[0].tx >= texWidth)
        for (SDL_Vertex& v : t)
            v.tex_coord.x = (static_cast<float>(texWidth) - 0.5f) / static_cast<float>(texWidth);
    if (c[0].ty == c[1].ty && c[1].ty == c[2].ty && c[0].ty >= texHeight)
        for (SDL_Vertex& v : t)
            v.tex_coord.y = (static_cast<float>(texHeight) - 0.5f) / static_cast<float>(texHeight);
    int last = 2;
    int64_t smallest = std::max(c[2].tx, c[2].ty);
    for (int k = 0; k < 2; ++k)
        if (std::max(c[k].tx, c[k].ty) < smallest) smallest = std::max(c[k].tx, c[k].ty), last = k;
    if (smallest * area > kTexelAreaLimit) return false;
    if (last != 2) std::rotate(t, t + last + 1, t + 3);
    return true;
}

// The filler takes the corner of a triangle's largest texel (across, and down) one texel in, so
// that its lookup stays inside the picture. Pieces cut from one triangle would each take in their
// own largest corner, and the picture would jump by a texel along the cuts: each such corner is
// moved one texel out first, so every piece looks up the texels the whole would.
void HoldTexelsAcrossPieces(SDL_Vertex (&t)[3], int texWidth, int texHeight) {
    auto hold = [&](float SDL_FPoint::*axis, int size) {
        int texel[3];
        for (int k = 0; k < 3; ++k)
            texel[k] =
                static_cast<int>(std::clamp(t[k].tex_coord.*axis, 0.0f, 1.0f) * static_cast<float>(size));
        const int most = std::max({texel[0], texel[1], texel[2]});
        if (most == std::min({texel[0], texel[1], texel[2]}) || most >= size) return;
        const float out = std::min(1.0f, (static_cast<float>(most) + 1.5f) / static_cast<float>(size));
        for (int k = 0; k < 3; ++k)
            if (texel[k] == most) t[k].tex_coord.*axis = out;
    };
    hold(&SDL_FPoint::x, texWidth);
    hold(&SDL_FPoint::y, texHeight);
}

// Sets each uv to the middle of the texel the filler will look up at that corner (taking the
// largest one in as it does), so that points cut on the sides carry the texels the whole
// triangle gives them there.
void QuantiseTexels(SDL_Vertex (&t)[3], int texWidth, int texHeight) {
    auto quantise = [&](float SDL_FPoint::*axis, int size) {
        int texel[3];
        for (int k = 0; k < 3; ++k)
            texel[k] =
                static_cast<int>(std::clamp(t[k].tex_coord.*axis, 0.0f, 1.0f) * static_cast<float>(size));
        const int most = std::max({texel[0], texel[1], texel[2]});
        const bool spans = most != std::min({texel[0], texel[1], texel[2]});
        for (int k = 0; k < 3; ++k) {
            const int used = spans && texel[k] == most ? most - 1 : std::min(texel[k], size - 1);
            t[k].tex_coord.*axis = (static_cast<float>(used) + 0.5f) / static_cast<float>(size);
        }
    };
    quantise(&SDL_FPoint::x, texWidth);
    quantise(&SDL_FPoint::y, texHeight);
}

using Triangle = std::array<SDL_Vertex, 3>;

int64_t Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return static_cast<int64_t>(b.x - a.x) * static_cast<int64_t>(c.y - a.y) -
           static_cast<int64_t>(b.y - a.y) * static_cast<int64_t>(c.x - a.x);
}

// Cuts a triangle whose corners are whole pixels in two or three so that the pieces cover exactly
// the pixels it covers, none twice, also beside the triangles next to it: at a whole pixel on one
// of its sides (that point lies on the side exactly, so the side's pixels do not change), else at
// a whole pixel inside it. A sliver with neither is cut in the middle of its longest side.
void CutForFiller(const Triangle& t, bool textured, int texWidth, int texHeight,
                  std::vector<Triangle>& pending) {
    int sides[3] = {0, 1, 2};
    auto length = [&](int k) {
        const SDL_FPoint a = t[k].position, b = t[(k + 1) % 3].position;
        return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    };
    std::sort(sides, sides + 3, [&](int a, int b) { return length(a) > length(b); });
    for (int k : sides) {
        const SDL_Vertex &a = t[k], &b = t[(k + 1) % 3], &c = t[(k + 2) % 3];
        const int64_t dx = static_cast<int64_t>(b.position.x - a.position.x);
        const int64_t dy = static_cast<int64_t>(b.position.y - a.position.y);
        const int64_t steps = std::gcd(std::abs(dx), std::abs(dy));
        if (steps < 2) continue;
        // Of the whole pixels near the middle, the one whose texel is nearest a whole one: the
        // filler looks texels up from whole ones at the corners.
        // (Texels sit at the middle of their uv span here: see QuantiseTexels.)
        auto texelAt = [&](int64_t j, float SDL_FPoint::*axis, int size) {
            const double f = static_cast<double>(j) / static_cast<double>(steps);
            return (a.tex_coord.*axis + (b.tex_coord.*axis - a.tex_coord.*axis) * f) * size - 0.5;
        };
        int64_t half = steps / 2;
        if (textured && steps >= 4) {
            const int64_t from = steps / 4, to = steps - steps / 4,
                          stride = std::max<int64_t>(1, (to - from) / 256);
            double best = 2;
            for (int64_t j = from; j <= to && best > 1e-3; j += stride) {
                const double u = texelAt(j, &SDL_FPoint::x, texWidth),
                             v = texelAt(j, &SDL_FPoint::y, texHeight);
                const double off = std::max(std::abs(u - std::round(u)), std::abs(v - std::round(v)));
                if (off < best) best = off, half = j;
            }
        }
        SDL_Vertex middle = Mix(a, b, static_cast<float>(half) / static_cast<float>(steps));
        middle.position = {a.position.x + static_cast<float>(dx / steps * half),
                           a.position.y + static_cast<float>(dy / steps * half)};
        if (textured)
            middle.tex_coord = {
                static_cast<float>((std::round(texelAt(half, &SDL_FPoint::x, texWidth)) + 0.5) / texWidth),
                static_cast<float>((std::round(texelAt(half, &SDL_FPoint::y, texHeight)) + 0.5) / texHeight)};
        pending.push_back({a, middle, c});
        pending.push_back({middle, b, c});
        return;
    }
    const SDL_Vertex &a = t[0], &b = t[1], &c = t[2];
    const SDL_FPoint inside{std::round((a.position.x + b.position.x + c.position.x) / 3),
                            std::round((a.position.y + b.position.y + c.position.y) / 3)};
    const int64_t whole = Cross(a.position, b.position, c.position);
    const int64_t wa = Cross(b.position, c.position, inside), wb = Cross(c.position, a.position, inside),
                  wc = Cross(a.position, b.position, inside);
    if (whole != 0 && wa != 0 && wb != 0 && wc != 0 && (wa > 0) == (whole > 0) && (wb > 0) == (whole > 0) &&
        (wc > 0) == (whole > 0)) {
        const float sum = static_cast<float>(wa + wb + wc);
        SDL_Vertex p = Mix(Mix(a, b, static_cast<float>(wb) / static_cast<float>(wa + wb)), c,
                           static_cast<float>(wc) / sum);
        p.position = inside;
        pending.push_back({a, b, p});
        pending.push_back({b, c, p});
        pending.push_back({c, a, p});
        return;
    }
    const SDL_Vertex middle = Mix(t[sides[0]], t[(sides[0] + 1) % 3], 0.5f);
    pending.push_back({t[sides[0]], middle, t[(sides[0] + 2) % 3]});
    pending.push_back({middle, t[(sides[0] + 1) % 3], t[(sides[0] + 2) % 3]});
}

// Passes the triangles on as they are when the filler takes them all; otherwise writes them to
// `out`, each one fitted, or cut until the pieces fit. True when `out` holds the triangles to draw.
bool FitTrianglesForFiller(const SDL_Vertex* vertices, const int* indices, int count, bool textured,
                           int texWidth, int texHeight, std::vector<SDL_Vertex>& out,
                           std::vector<int>& outIndices, std::vector<Triangle>& pending) {
    bool allFit = true;
    for (int i = 0; allFit && i + 2 < count; i += 3) {
        SDL_Vertex t[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        const Triangle before = {t[0], t[1], t[2]};
        allFit =
            FitForFiller(t, textured, texWidth, texHeight) && std::memcmp(t, before.data(), sizeof t) == 0;
    }
    if (allFit) return false;
    out.clear();
    outIndices.clear();
    // Far more pieces than any picture on a screen needs: a bound for what cannot be cut well.
    constexpr int kMostPieces = 1 << 14;
    for (int i = 0; i + 2 < count; i += 3) {
        pending.clear();
        Triangle first = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        // The filler drops the fractions anyway; whole pixels let the cuts fall exactly on sides.
        for (SDL_Vertex& v : first) v.position = {std::trunc(v.position.x), std::trunc(v.position.y)};
        if (textured) {
            SDL_Vertex corners[3] = {first[0], first[1], first[2]};
            QuantiseTexels(corners, texWidth, texHeight);
            first = {corners[0], corners[1], corners[2]};
        }
        pending.push_back(first);
        for (int pieces = 0; !pending.empty() && pieces < kMostPieces; ++pieces) {
            const Triangle t = pending.back();
            pending.pop_back();
            SDL_Vertex fitted[3] = {t[0], t[1], t[2]};
            if (FitForFiller(fitted, textured, texWidth, texHeight)) {
                if (textured) HoldTexelsAcrossPieces(fitted, texWidth, texHeight);
                const int base = static_cast<int>(out.size());
                out.insert(out.end(), fitted, fitted + 3);
                outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
            } else {
                CutForFiller(t, textured, texWidth, texHeight, pending);
            }
        }
    }
    return true;
}

// Targets use the format every SDL renderer draws into natively; uploads use the Image byte order.
constexpr Uint32 TargetFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 ImageFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

struct SdlRenderDevice::State {
    // Not owned: the Log given to the constructor must outlive the device.
    Log* log = nullptr;
    // Null while nothing is attached; the public calls test it before they touch SDL.
    SDL_Renderer* renderer = nullptr;
    std::string name;
    // Turns on texture padding, the target pixel format for uploads, and the cutting of large
    // shapes.
    bool software = false;
    // The largest texture side the renderer takes. SDL's software renderer reports none, but its
    // blitters overflow on pictures of a few gigabytes; 8192 keeps every upload well inside.
    int maxTextureSide = 8192;

    TextureTable<Slot> textures;

    SDL_Texture* frame = nullptr;
    int frameWidth = 0, frameHeight = 0;
    bool frameFailed = false;
    TextureId target;
    bool overlay = false;  // the frame is composed; draws go to the output
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<SDL_Vertex> clipVertices;
    std::vector<int> clipIndices;
    std::vector<SDL_Vertex> fitVertices;
    std::vector<int> fitIndices;
    std::vector<Triangle> fitPending;

    enum class MaskPhase { None, Mask, Content } maskPhase = MaskPhase::None;
    float maskCutoff = 0;
    MaskVisibility maskVisibility = MaskVisibility::Inside;
    MaskBox maskBox;
    int maskWidth = 0, maskHeight = 0;
    SDL_Texture* maskTexture = nullptr;
    SDL_Texture* groupTexture = nullptr;
    SDL_Texture* compositeTexture = nullptr;
    SDL_Texture* lightTexture = nullptr;  // a group's additive light, added apart
    Image maskPixels, groupPixels, lightPixels;
    // Shared by both ordering errors, so that whichever comes first is the one logged.
    bool warnedMaskOrder = false;

    // The shrunken frame that is read back, and the texture the blurred glow is uploaded to.
    SDL_Texture* bloomSmall = nullptr;
    SDL_Texture* bloomGlow = nullptr;
    int bloomWidth = 0, bloomHeight = 0;
    Image bloomPixels, bloomScratch;

    SDL_Texture* vignette = nullptr;
    // The settings the vignette texture was computed from, compared at each draw to tell whether
    // it is still right.
    VignetteSettings vignetteBuilt;
    int vignetteWidth = 0, vignetteHeight = 0;
    Image vignettePixels;

    const Slot* Find(TextureId id) const { return textures.Find(id); }

    // Where draws go now (null: the output): a mask phase overrides the chosen target.
    SDL_Texture* DrawTarget() const {
        if (maskPhase == MaskPhase::Mask) return maskTexture;
        if (maskPhase == MaskPhase::Content) return groupTexture;
        return UserTarget();
    }
    // Where draws go outside a mask, and where EndMask puts the finished group. An id that no
    // longer resolves falls back to the frame, or to the output during the overlay.
    SDL_Texture* UserTarget() const {
        if (const Slot* s = Find(target)) return s->texture;
        return overlay ? nullptr : frame;
    }
    // The frame's size serves for the overlay too, since BeginFrame makes the frame as large as
    // the output.
    void UserTargetSize(int& w, int& h) const {
        if (const Slot* s = Find(target)) {
            w = s->width, h = s->height;
        } else {
            w = frameWidth, h = frameHeight;
        }
    }
};

// Takes the pointer by reference and nulls it, so a second call does nothing and the null tests
// elsewhere lead to a new texture.
static void DestroyTexture(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Starts without a renderer. Until Attach succeeds, draws are ignored and new textures come back
// as the empty id.
SdlRenderDevice::SdlRenderDevice(Log& log) : s_(std::make_unique<State>()) {
    s_->log = &log;
}

SdlRenderDevice::~SdlRenderDevice() {
    Detach();
}

// Takes ownership of the renderer even when it refuses it, so the caller must not destroy it
// afterwards. A renderer attached earlier is released first, along with its textures.
bool SdlRenderDevice::Attach(SDL_Renderer* renderer) {
    Detach();
    if (!renderer) return false;
    // Zeroed so that a failed query leaves no flags set, and the renderer is then refused below.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        s_->log->Error(Format("Renderer '", info.name ? info.name : "?", "' cannot draw into textures"));
        SDL_DestroyRenderer(renderer);
        return false;
    }
    s_->renderer = renderer;
    s_->name = info.name ? info.name : "";
    s_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || s_->name == "software";
    // Starts again from 8192, since an earlier renderer may have lowered it. A reported 16384
    // leaves it at 8192, 4096 lowers it to 4096, and 0 means no limit was reported and is skipped.
    s_->maxTextureSide = 8192;
    if (info.max_texture_width > 0) s_->maxTextureSide = std::min(s_->maxTextureSide, info.max_texture_width);
    if (info.max_texture_height > 0)
        s_->maxTextureSide = std::min(s_->maxTextureSide, info.max_texture_height);
    return true;
}

// Textures go before the renderer: SDL_DestroyRenderer frees the textures that belong to it, and
// destroying one of them afterwards would touch freed memory. Calling this with nothing attached
// does nothing.
void SdlRenderDevice::Detach() {
    if (!s_->renderer) return;
    ReleaseAllTextures();
    ReleaseFrameLayers();
    DestroyTexture(s_->vignette);
    // The size goes back to zero with the texture, so the next renderer gets a vignette of its
    // own.
    s_->vignetteWidth = s_->vignetteHeight = 0;
    SDL_DestroyRenderer(s_->renderer);
    s_->renderer = nullptr;
}

bool SdlRenderDevice::attached() const {
    return s_->renderer != nullptr;
}
SDL_Renderer* SdlRenderDevice::renderer() const {
    return s_->renderer;
}
Log& SdlRenderDevice::log() const {
    return *s_->log;
}
// Stays readable after Detach, which leaves the name as it was.
const std::string& SdlRenderDevice::rendererName() const {
    return s_->name;
}

// Asked from SDL at each call, so it follows a resized output. It is the output's size, not that
// of a chosen target, and 0 when nothing is attached.
int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (s_->renderer) SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (s_->renderer) SDL_GetRendererOutputSize(s_->renderer, &w, &h);
    return h;
}

// ---- frame ----

void SdlRenderDevice::BeginFrame(Color clear) {
    // Reset before the renderer test, so a detached device reports zeros and not the counts of an
    // older frame.
    stats_ = {};
    State& s = *s_;
    if (!s.renderer) return;
    // A mask group still open from an unfinished frame is dropped, not composed into the new one.
    if (s.maskPhase != State::MaskPhase::None) s.maskPhase = State::MaskPhase::None;
    s.target = {};
    s.overlay = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    // An output may report a zero size, and a texture needs at least one pixel each way.
    w = std::max(w, 1), h = std::max(h, 1);
    if (!s.frame || w != s.frameWidth || h != s.frameHeight) {
        // Unbinds the old frame before it is destroyed, so that it is not the current target at
        // that moment.
        SDL_SetRenderTarget(s.renderer, nullptr);
        DestroyTexture(s.frame);
        s.frame = SDL_CreateTexture(s.renderer, TargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        // With s.frame null, draws and EndFrame return early and nothing is presented. The next
        // BeginFrame tries again because the frame is missing.
        if (!s.frame) {
            if (!s.frameFailed)
                s.log->Error(Format("Cannot create a ", w, "x", h, " frame: ", SDL_GetError()));
            s.frameFailed = true;
            s.frameWidth = s.frameHeight = 0;
            return;
        }
        s.frameWidth = w, s.frameHeight = h;
        SDL_SetTextureScaleMode(s.frame, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(s.renderer, s.frame);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(s.renderer);
}

// Composes the frame now, so that what follows is drawn over the effects and is not changed by
// them. A second call in the same frame does nothing.
void SdlRenderDevice::BeginOverlay() {
    State& s = *s_;
    if (!s.renderer || !s.frame || s.overlay) return;
    // The group's content sits in its own texture until EndMask, so it must be closed before the
    // frame is composed or it would be left out.
    if (s.maskPhase != State::MaskPhase::None) EndMask();
    s.target = {};
    ComposeOutput();
    s.overlay = true;
    SDL_SetRenderTarget(s.renderer, nullptr);
}

void SdlRenderDevice::ReleaseFrameLayers() {
    State& s = *s_;
    if (s.renderer) SDL_SetRenderTarget(s.renderer, nullptr);
    for (SDL_Texture** t :
         {&s.frame, &s.maskTexture, &s.groupTexture, &s.compositeTexture, &s.lightTexture, &s.bloomSmall,
          &s.bloomGlow})
        DestroyTexture(*t);
    s.frameWidth = s.frameHeight = s.maskWidth = s.maskHeight = s.bloomWidth = s.bloomHeight = 0;
    for (Image* i : {&s.maskPixels, &s.groupPixels, &s.lightPixels, &s.bloomPixels, &s.bloomScratch}) *i = Image();
    s.maskPhase = State::MaskPhase::None;
    s.target = {};
}

void SdlRenderDevice::EndFrame() {
    State& s = *s_;
    if (!s.renderer || !s.frame) return;
    // A group left open is finished here, so its content still reaches the frame or overlay.
    if (s.maskPhase != State::MaskPhase::None) EndMask();
    // After BeginOverlay the output already holds the composed frame with the overlay on top;
    // composing again would cover the overlay.
    if (!s.overlay) ComposeOutput();
    s.overlay = false;
    Present();
}

// The order matters: bloom is computed first because it switches the render target and reads the
// untouched frame. The output then takes the frame, the added glow, the colour fill and last the
// vignette, which so darkens or tints what lies below it.
void SdlRenderDevice::ComposeOutput() {
    State& s = *s_;
    const PostProcessSettings& post = postProcess();
    if (post.bloom.enabled) ApplyBloom();

    SDL_SetRenderTarget(s.renderer, nullptr);
    // A plain copy: the frame's alpha must not mix it with what the output held before.
    SDL_SetTextureBlendMode(s.frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, s.frame, nullptr, nullptr);

    // The glow texture is missing when ApplyBloom could not create it; the frame is then shown
    // without it.
    if (post.bloom.enabled && s.bloomGlow) {
        SDL_SetTextureBlendMode(s.bloomGlow, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(s.renderer, s.bloomGlow, nullptr, nullptr);
    }
    if (post.colorize.enabled && post.colorize.color.a > 0) {
        SDL_Color c = ToSdl(post.colorize.color);
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(s.renderer, nullptr);
    }
    if (post.vignette.enabled && post.vignette.strength > 0) DrawVignette();
}

// Shrinks the frame on the renderer, reads it back, keeps the bright parts, blurs and scales them
// on the CPU, and uploads the result to bloomGlow for ComposeOutput to add. A 1920x1080 frame is
// handled as 480x270.
void SdlRenderDevice::ApplyBloom() {
    State& s = *s_;
    // A quarter-size copy keeps the read-back and the blur cheap; the glow is soft anyway.
    int w = std::max(1, s.frameWidth / 4), h = std::max(1, s.frameHeight / 4);
    if (!s.bloomSmall || w != s.bloomWidth || h != s.bloomHeight) {
        DestroyTexture(s.bloomSmall);
        DestroyTexture(s.bloomGlow);
        s.bloomSmall = SDL_CreateTexture(s.renderer, TargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        s.bloomGlow = SDL_CreateTexture(s.renderer, ImageFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        // The pair is kept or dropped together, so a failure leaves bloomSmall null and the next
        // frame tries again.
        if (!s.bloomSmall || !s.bloomGlow) {
            DestroyTexture(s.bloomSmall);
            DestroyTexture(s.bloomGlow);
            return;
        }
        SDL_SetTextureScaleMode(s.bloomGlow, SDL_ScaleModeLinear);
        s.bloomWidth = w, s.bloomHeight = h;
        s.bloomPixels.Reset(w, h);
    }
    SDL_SetRenderTarget(s.renderer, s.bloomSmall);
    SDL_SetTextureBlendMode(s.frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, s.frame, nullptr, nullptr);
    // Reading back takes the current target, so this must follow the copy into bloomSmall and come
    // before ComposeOutput binds the output.
    if (SDL_RenderReadPixels(s.renderer, nullptr, ImageFormat, s.bloomPixels.data(), s.bloomPixels.pitch()) !=
        0)
        return;
    const BloomSettings& bloom = postProcess().bloom;
    postprocess::BrightPass(s.bloomPixels, bloom.threshold);
    // The radius setting is a share of the height, which keeps the glow's proportion at different
    // resolutions. With h = 270 and 0.02 it is 5.4, rounded to 5; tiny values still blur by one
    // pixel.
    int radius = std::max(1, static_cast<int>(std::lround(bloom.radius * h)));
    postprocess::Blur(s.bloomPixels, radius, s.bloomScratch);
    postprocess::Scale(s.bloomPixels, bloom.intensity);
    SDL_UpdateTexture(s.bloomGlow, nullptr, s.bloomPixels.data(), s.bloomPixels.pitch());
}

// Computes the fade on the CPU once and keeps it as a texture; later frames only draw it, until
// the settings or the frame's proportions change.
void SdlRenderDevice::DrawVignette() {
    State& s = *s_;
    const VignetteSettings& v = postProcess().vignette;
    // A small overlay stretched over the frame: the fade is smooth, so resolution does not show.
    int w = 128,
        h = std::max(1, static_cast<int>(std::lround(128.0 * s.frameHeight / std::max(1, s.frameWidth))));
    // The height follows the frame's shape: 1920x1080 gives 128x72. Another size with the same
    // proportions therefore needs no new texture.
    bool same = s.vignette && w == s.vignetteWidth && h == s.vignetteHeight &&
                v.color == s.vignetteBuilt.color && v.strength == s.vignetteBuilt.strength &&
                v.smoothness == s.vignetteBuilt.smoothness;
    if (!same) {
        // Only a new size needs a new texture; changed settings are uploaded into the one there
        // is.
        if (!s.vignette || w != s.vignetteWidth || h != s.vignetteHeight) {
            DestroyTexture(s.vignette);
            s.vignette = SDL_CreateTexture(s.renderer, ImageFormat, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!s.vignette) return;
            SDL_SetTextureScaleMode(s.vignette, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(s.vignette, SDL_BLENDMODE_BLEND);
            s.vignetteWidth = w, s.vignetteHeight = h;
        }
        postprocess::MakeVignette(s.vignettePixels, w, h, v);
        SDL_UpdateTexture(s.vignette, nullptr, s.vignettePixels.data(), s.vignettePixels.pitch());
        s.vignetteBuilt = v;
    }
    SDL_RenderCopy(s.renderer, s.vignette, nullptr, nullptr);
}

Image SdlRenderDevice::ReadPixels() {
    return ReadOutput();
}

// Reads the output and not the frame texture, so effects and overlay are in the picture once they
// have been composed. A failed read is logged and gives an empty image.
Image SdlRenderDevice::ReadOutput() {
    State& s = *s_;
    if (!s.renderer) return {};
    // Remembered and bound again at the end, so a read in the middle of a frame does not redirect
    // later draws.
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    Image image(w, h);
    if (SDL_RenderReadPixels(s.renderer, nullptr, ImageFormat, image.data(), image.pitch()) != 0) {
        s.log->Error(Format("Cannot read the frame: ", SDL_GetError()));
        image = {};
    }
    SDL_SetRenderTarget(s.renderer, previous);
    return image;
}

// ---- textures ----

namespace {

// One way of a picture's rectangle on screen, cut to 0..size, and its source texels with it: the
// texels kept are whole ones (rounded outwards), so the cut picture lies exactly where the whole
// one did. False when nothing of it is inside.
bool CutToTarget(float& from, float& length, int& texel, int& texels, bool flipped, int size) {
    const float a = from, b = from + length;
    const float shown0 = std::max(a, 0.0f), shown1 = std::min(b, static_cast<float>(size));
    // Covers a picture that only touches the border as well as one wholly outside.
    if (shown1 <= shown0) return false;
    // Nothing to cut, so the values stay exactly as given, free of rounding.
    if (a >= 0 && b <= static_cast<float>(size)) return true;
    const float perTexel = length / static_cast<float>(texels);
    // The shown span counted in texels from the picture's first one; when flipped, texel 0 lies at
    // the far end b. Take from -50, length 100, 10 texels and size 100: screen 0 to 50 is shown,
    // which is texels 5 to 10, or 0 to 5 when flipped.
    const float t0 = flipped ? (b - shown1) / perTexel : (shown0 - a) / perTexel;
    const float t1 = flipped ? (b - shown0) / perTexel : (shown1 - a) / perTexel;
    // Rounds outwards and keeps at least one texel. From -50, length 200, 10 texels and size 100
    // give 20 pixels a texel and a span of 2.5 to 7.5, so texels 2 to 8 stay.
    const int keep0 = std::clamp(static_cast<int>(std::floor(t0)), 0, texels - 1);
    const int keep1 = std::clamp(static_cast<int>(std::ceil(t1)), keep0 + 1, texels);
    // Moves the start by whole texels, so it may still lie a little outside. In the case of texels
    // 2 to 8 it becomes -50 + 2 * 20 = -10, with a length of 120.
    from = flipped ? b - static_cast<float>(keep1) * perTexel : a + static_cast<float>(keep0) * perTexel;
    length = static_cast<float>(keep1 - keep0) * perTexel;
    texel += keep0;
    texels = keep1 - keep0;
    return true;
}

// Writes RGBA pixels into a texture of another format a band of rows at a time, so that no
// converted copy of a whole picture is made.
void WritePixels(SDL_Texture* texture, Uint32 format, const SDL_Rect& rect, const Color32* pixels,
                 int pitch) {
    if (format == ImageFormat) {
        SDL_UpdateTexture(texture, &rect, pixels, pitch);
        return;
    }
    constexpr int kBand = 32;
    std::vector<uint32_t> band(static_cast<size_t>(rect.w) * kBand);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < rect.h; y += kBand) {
        const int rows = std::min(kBand, rect.h - y);
        SDL_ConvertPixels(rect.w, rows, ImageFormat, bytes + static_cast<size_t>(y) * pitch, pitch, format,
                          band.data(), rect.w * 4);
        const SDL_Rect bandRect{rect.x, rect.y + y, rect.w, rows};
        SDL_UpdateTexture(texture, &bandRect, band.data(), rect.w * 4);
    }
}

// SDL's software triangle filler spreads uv 0..1 over texels 0..w-1, squeezing the last column
// and row to a sliver (a two-texel picture shows only its first texel). An extra copy of the last
// column and row makes 0..1 land on 0..w of the real texels, so every texel gets its share. They
// are written into the (w+1) x (h+1) texture beside the picture, not through a padded copy of it.
void PadForSoftware(SDL_Texture* texture, Uint32 format, const Image& image) {
    const int w = image.width(), h = image.height();
    // One longer than the picture is high: the last entry repeats the bottom right pixel and fills
    // the corner where the extra column and row meet.
    std::vector<Color32> column(static_cast<size_t>(h) + 1);
    for (int y = 0; y <= h; ++y) column[static_cast<size_t>(y)] = image.At(w - 1, std::min(y, h - 1));
    WritePixels(texture, format, {w, 0, 1, h + 1}, column.data(), static_cast<int>(sizeof(Color32)));
    // Just w wide, as the corner was written with the column.
    WritePixels(texture, format, {0, h, w, 1}, image.Row(h - 1), image.pitch());
}

}  // namespace

TextureId SdlRenderDevice::CreateTexture(std::string_view key, const Image& source) {
    State& s = *s_;
    if (!s.renderer || source.empty()) return {};
    // The software copy gains a row and a column below.
    const int maxSide = s.maxTextureSide - (s.software ? 1 : 0);
    Image shrunk;
    if (source.width() > maxSide || source.height() > maxSide) {
        shrunk = ShrunkToFit(source, maxSide);
        s.log->Error(Format("Texture '", key, "' (", source.width(), "x", source.height(),
                            ") is larger than the renderer takes; drawn from ", shrunk.width(), "x",
                            shrunk.height(), " pixels"));
    }
    const Image& fitted = shrunk.empty() ? source : shrunk;
    const int pad = s.software ? 1 : 0;
    // The software renderer draws from a texture of its target's format without converting it
    // first: in its own format a drawn picture made a converted copy of itself at every draw.
    const Uint32 format = s.software ? TargetFormat : ImageFormat;
    SDL_Texture* texture = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_STATIC,
                                             fitted.width() + pad, fitted.height() + pad);
    if (!texture) {
        s.log->Error(Format("Cannot create texture '", key, "' (", fitted.width() + pad, "x",
                            fitted.height() + pad, "): ", SDL_GetError()));
        return {};
    }
    WritePixels(texture, format, {0, 0, fitted.width(), fitted.height()}, fitted.data(), fitted.pitch());
    if (pad) PadForSoftware(texture, format, fitted);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    ReleaseTexture(s.textures.FindKey(key));
    return s.textures.Add({texture, fitted.width(), fitted.height(), std::string(key), false});
}

TextureId SdlRenderDevice::CreateTargetTexture(std::string_view key, int width, int height) {
    State& s = *s_;
    if (!s.renderer || width <= 0 || height <= 0) return {};
    if (!TargetFits(*s.log, key, width, height, s.maxTextureSide)) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(s.renderer, TargetFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        s.log->Error(Format("Cannot create target '", key, "' (", width, "x", height, "): ", SDL_GetError()));
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ReleaseTexture(s.textures.FindKey(key));
    const TextureId id = s.textures.Add({texture, width, height, std::string(key), true});
    // A new target starts transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, texture);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderClear(s.renderer);
    SDL_SetRenderTarget(s.renderer, previous);
    return id;
}

TextureId SdlRenderDevice::FindTexture(std::string_view key) const {
    return s_->textures.FindKey(key);
}

void SdlRenderDevice::ReleaseTexture(TextureId id) {
    State& s = *s_;
    const Slot* slot = s.Find(id);
    if (!slot) return;
    if (s.target == id) SetTarget({});
    SDL_DestroyTexture(slot->texture);
    s.textures.Remove(id);
}

void SdlRenderDevice::ReleaseAllTextures() {
    State& s = *s_;
    if (s.Find(s.target)) SetTarget({});
    s.textures.Clear([](Slot& slot) { SDL_DestroyTexture(slot.texture); });
}

void SdlRenderDevice::TextureSize(TextureId id, int& width, int& height) const {
    s_->textures.Size(id, width, height);
}

// ---- targets and drawing ----

void SdlRenderDevice::SetTarget(TextureId target) {
    State& s = *s_;
    const Slot* slot = s.Find(target);
    // An unknown id, or a texture not made as a target, selects the frame, or the output during
    // the overlay.
    s.target = slot && slot->target ? target : TextureId{};
    // While a mask is open the choice is only noted, since its draws must keep going to the mask
    // textures. EndMask binds the noted target and composes the group there.
    if (s.renderer && s.maskPhase == State::MaskPhase::None) SDL_SetRenderTarget(s.renderer, s.UserTarget());
}

// Replaces the whole of whatever is bound now, without blending; within a mask phase that is the
// mask or content texture.
void SdlRenderDevice::Clear(Color color) {
    State& s = *s_;
    if (!s.renderer) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(s.renderer);
}

void SdlRenderDevice::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                    TextureId texture, BlendMode blend) {
    State& s = *s_;
    if (!s.renderer || !s.frame || vertices.empty() || indices.size() < 3) return;
    const Affine2& view = this->view();
    s.sdlVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = view.Apply(vertices[i].position);
        // A uv that is no number would become an arbitrary texel inside the filler.
        const Vec2 uv = vertices[i].uv;
        s.sdlVertices[i] = {{p.x, p.y},
                            ToSdl(vertices[i].color),
                            {std::isfinite(uv.x) ? uv.x : 0.0f, std::isfinite(uv.y) ? uv.y : 0.0f}};
    }
    if (s.maskPhase == State::MaskPhase::Mask) {
        for (const SDL_Vertex& v : s.sdlVertices) {
            s.maskBox.Grow(v.position.x, v.position.y);
        }
    }
    const SDL_Vertex* drawVertices = s.sdlVertices.data();
    int vertexCount = static_cast<int>(s.sdlVertices.size());
    const int* drawIndices = indices.data();
    int count = static_cast<int>(indices.size() / 3 * 3);
    // Indices outside the vertex list would read past it inside SDL.
    for (int i = 0; i < count; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    if (s.software) {
        int w = 0, h = 0;
        if (SDL_Texture* target = s.DrawTarget())
            SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        else
            SDL_GetRendererOutputSize(s.renderer, &w, &h);
        float x0 = -GuardBand, y0 = -GuardBand, x1 = w + GuardBand, y1 = h + GuardBand;
        bool clip = false;
        for (const SDL_Vertex& v : s.sdlVertices)
            clip = clip ||
                   !(v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1);
        if (clip) {
            ClipTriangles(s.sdlVertices, indices.first(static_cast<size_t>(count)), x0, y0, x1, y1,
                          s.clipVertices, s.clipIndices);
            if (s.clipIndices.empty()) return;
            drawVertices = s.clipVertices.data();
            vertexCount = static_cast<int>(s.clipVertices.size());
            drawIndices = s.clipIndices.data();
            count = static_cast<int>(s.clipIndices.size());
        }
    }
    const Slot* slot = s.Find(texture);
    int texWidth = 0, texHeight = 0;  // as SDL holds it (padded in software)
    if (slot) SDL_QueryTexture(slot->texture, nullptr, nullptr, &texWidth, &texHeight);
    if (s.software && FitTrianglesForFiller(drawVertices, drawIndices, count, slot != nullptr, texWidth,
                                            texHeight, s.fitVertices, s.fitIndices, s.fitPending)) {
        if (s.fitIndices.empty()) return;
        drawVertices = s.fitVertices.data();
        vertexCount = static_cast<int>(s.fitVertices.size());
        drawIndices = s.fitIndices.data();
        count = static_cast<int>(s.fitIndices.size());
    }
    SDL_Texture* sdlTexture = nullptr;
    if (slot) {
        sdlTexture = slot->texture;
        SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(s.renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(s.renderer, sdlTexture, drawVertices, vertexCount, drawIndices, count);
    stats_.drawCalls++;
    stats_.triangles += count / 3;
}

void SdlRenderDevice::DrawTurnedQuad(const QuadDraw& quad) {
    // Four triangles around the centre rather than two: SDL takes two triangles that make an
    // axis-aligned rectangle (a quarter turn) for a rectangle copy and mirrors the picture.
    Vertex corners[4];
    QuadCorners(quad, corners);
    Vertex v[5] = {corners[0],
                   corners[1],
                   corners[2],
                   corners[3],
                   {(corners[0].position + corners[2].position) * 0.5f, quad.tint,
                    (corners[0].uv + corners[2].uv) * 0.5f}};
    static constexpr int indices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    DrawTriangles(v, indices, quad.texture, quad.blend);
}

void SdlRenderDevice::DrawQuad(const QuadDraw& quad) {
    State& s = *s_;
    if (!s.renderer || !s.frame) return;
    const Affine2 m = view() * quad.transform;
    const Slot* slot = quad.texture ? s.Find(quad.texture) : nullptr;
    if (quad.texture && !slot) {
        RenderDevice::DrawQuad(quad);
        return;
    }
    if (std::fabs(m.m01) > 1e-6f || std::fabs(m.m10) > 1e-6f) {
        DrawTurnedQuad(quad);
        return;
    }
    float x0 = -quad.pivot.x * quad.size.x, y0 = -quad.pivot.y * quad.size.y;
    float x1 = x0 + quad.size.x, y1 = y0 + quad.size.y;
    float left = m.m00 * x0 + m.tx, right = m.m00 * x1 + m.tx;
    float top = m.m11 * y1 + m.ty, bottom = m.m11 * y0 + m.ty;  // the quad's top edge is y1
    bool flipH = (right < left) != quad.flipX;
    bool flipV = (bottom < top) != quad.flipY;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return;
    if (right - left < 1e-4f || bottom - top < 1e-4f) return;
    int w = 0, h = 0;
    if (SDL_Texture* target = s.DrawTarget())
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
    // Far off-screen rectangles go through the triangle path, which cuts them to size first.
    if (left < -GuardBand || top < -GuardBand || right > w + GuardBand || bottom > h + GuardBand) {
        RenderDevice::DrawQuad(quad);
        return;
    }

    if (s.maskPhase == State::MaskPhase::Mask) {
        s.maskBox.Grow(left, top), s.maskBox.Grow(right, bottom);
    }
    SDL_FRect dst{left, top, right - left, bottom - top};
    SDL_Color tint = ToSdl(quad.tint);
    if (!slot) {
        SDL_SetRenderDrawBlendMode(s.renderer, ToSdl(quad.blend));
        SDL_SetRenderDrawColor(s.renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(s.renderer, &dst);
    } else {
        float u0 = quad.uv.x, u1 = quad.uv.x + quad.uv.width;
        float v0 = quad.uv.y, v1 = quad.uv.y + quad.uv.height;
        if (u1 < u0) std::swap(u0, u1), flipH = !flipH;
        if (v1 < v0) std::swap(v0, v1), flipV = !flipV;
        SDL_Rect src{static_cast<int>(std::lround(u0 * slot->width)),
                     static_cast<int>(std::lround(v0 * slot->height)),
                     static_cast<int>(std::lround((u1 - u0) * slot->width)),
                     static_cast<int>(std::lround((v1 - v0) * slot->height))};
        if (src.w <= 0 || src.h <= 0) return;
        // The software renderer scales through two surfaces the size of the whole rectangle, what
        // lies off screen included (a scene-wide backdrop made 27 MB of them at each draw): it is
        // given only what lies on screen.
        if (s.software && !(CutToTarget(dst.x, dst.w, src.x, src.w, flipH, w) &&
                            CutToTarget(dst.y, dst.h, src.y, src.h, flipV, h)))
            return;
        SDL_SetTextureBlendMode(slot->texture, ToSdl(quad.blend));
        SDL_SetTextureColorMod(slot->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(slot->texture, tint.a);
        int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(s.renderer, slot->texture, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(s.renderer, slot->texture, &src, &dst);
        // Triangles carry their own colours; the texture's modulation must not tint them.
        SDL_SetTextureColorMod(slot->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(slot->texture, 255);
    }
    stats_.drawCalls++;
    stats_.triangles += 2;
}

// ---- masks ----

void SdlRenderDevice::EnsureMaskTextures(int width, int height) {
    State& s = *s_;
    if (s.maskTexture && s.maskWidth == width && s.maskHeight == height) return;
    DestroyTexture(s.maskTexture);
    DestroyTexture(s.groupTexture);
    DestroyTexture(s.compositeTexture);
    DestroyTexture(s.lightTexture);
    s.maskTexture = SDL_CreateTexture(s.renderer, TargetFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    s.groupTexture = SDL_CreateTexture(s.renderer, TargetFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    s.compositeTexture =
        SDL_CreateTexture(s.renderer, ImageFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    s.lightTexture = SDL_CreateTexture(s.renderer, ImageFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!s.maskTexture || !s.groupTexture || !s.compositeTexture || !s.lightTexture) {
        s.log->Error(Format("Cannot create ", width, "x", height, " mask textures: ", SDL_GetError()));
        DestroyTexture(s.maskTexture);
        DestroyTexture(s.groupTexture);
        DestroyTexture(s.compositeTexture);
        DestroyTexture(s.lightTexture);
        s.maskWidth = s.maskHeight = 0;
        return;
    }
    SDL_SetTextureBlendMode(s.compositeTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(s.lightTexture, SDL_BLENDMODE_ADD);
    s.maskWidth = width, s.maskHeight = height;
}

void SdlRenderDevice::BeginMask(float alphaCutoff) {
    State& s = *s_;
    if (!s.renderer || !s.frame) return;
    if (s.maskPhase != State::MaskPhase::None) {
        if (!s.warnedMaskOrder) s.log->Error("Masks do not nest; the inner mask is drawn as its own group");
        s.warnedMaskOrder = true;
        EndMask();
    }
    int w = 0, h = 0;
    s.UserTargetSize(w, h);
    EnsureMaskTextures(w, h);
    if (!s.maskTexture) return;
    s.maskPhase = State::MaskPhase::Mask;
    s.maskCutoff = math::Clamp01(alphaCutoff);
    s.maskBox.Reset();
    SDL_SetRenderTarget(s.renderer, s.maskTexture);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderClear(s.renderer);
}

void SdlRenderDevice::BeginMaskedContent(MaskVisibility visibility) {
    State& s = *s_;
    if (s.maskPhase != State::MaskPhase::Mask) {
        if (!s.warnedMaskOrder)
            s.log->Error("BeginMaskedContent without BeginMask; the group is drawn unmasked");
        s.warnedMaskOrder = true;
        return;
    }
    // The mask texture keeps its pixels from here on; draws go to the cleared content texture, and
    // the mask's bounds stop growing.
    s.maskPhase = State::MaskPhase::Content;
    s.maskVisibility = visibility;
    SDL_SetRenderTarget(s.renderer, s.groupTexture);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderClear(s.renderer);
}

void SdlRenderDevice::EndMask() {
    State& s = *s_;
    if (s.maskPhase == State::MaskPhase::None) return;
    bool hadContent = s.maskPhase == State::MaskPhase::Content;
    s.maskPhase = State::MaskPhase::None;
    SDL_Texture* destination = s.UserTarget();
    if (!hadContent) {
        SDL_SetRenderTarget(s.renderer, destination);
        return;
    }
    stats_.maskGroups++;

    // Only the mask's pixel bounds can show content drawn inside it; outside needs the whole target.
    SDL_Rect rect{0, 0, s.maskWidth, s.maskHeight};
    bool inside = s.maskVisibility == MaskVisibility::Inside;
    if (inside) {
        // Clamped as floats first: the bounds may be huge (or unset when the mask drew nothing).
        auto within = [](float v, int limit) {
            return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
        };
        int x0 = within(std::floor(s.maskBox.minX), s.maskWidth);
        int y0 = within(std::floor(s.maskBox.minY), s.maskHeight);
        int x1 = within(std::ceil(s.maskBox.maxX), s.maskWidth);
        int y1 = within(std::ceil(s.maskBox.maxY), s.maskHeight);
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    if (rect.w <= 0 || rect.h <= 0) {
        SDL_SetRenderTarget(s.renderer, destination);
        return;
    }
    s.maskPixels.Reset(rect.w, rect.h);
    s.groupPixels.Reset(rect.w, rect.h);
    SDL_SetRenderTarget(s.renderer, s.maskTexture);
    bool read =
        SDL_RenderReadPixels(s.renderer, &rect, ImageFormat, s.maskPixels.data(), s.maskPixels.pitch()) == 0;
    SDL_SetRenderTarget(s.renderer, s.groupTexture);
    read = read && SDL_RenderReadPixels(s.renderer, &rect, ImageFormat, s.groupPixels.data(),
                                        s.groupPixels.pitch()) == 0;
    SDL_SetRenderTarget(s.renderer, destination);
    if (!read) return;

    // The group was blended onto transparency, which leaves premultiplied colour: undo that so
    // the straight-alpha blend below composes it once.
    int cutoff = static_cast<int>(s.maskCutoff * 255.0f);
    for (int y = 0; y < rect.h; ++y) {
        const Color32* m = s.maskPixels.Row(y);
        Color32* g = s.groupPixels.Row(y);
        for (int x = 0; x < rect.w; ++x) {
            bool inMask = m[x].a > cutoff;
            if (inMask != inside) g[x] = {0, 0, 0, 0};
        }
    }
    // Additive light drawn in the group adds colour and no alpha, so it is more colour than the
    // pixel's alpha holds: that excess would be lost undoing the premultiply, so it is added to the
    // target on its own and the rest composes as before (together: premultiplied "over").
    bool light = false;
    for (int y = 0; y < rect.h && !light; ++y) {
        const Color32* g = s.groupPixels.Row(y);
        for (int x = 0; x < rect.w; ++x)
            // (Blends onto transparency round to a step or two above the alpha on their own.)
            if (std::max({g[x].r, g[x].g, g[x].b}) > g[x].a + 2) {
                light = true;
                break;
            }
    }
    if (light) {
        s.lightPixels.Reset(rect.w, rect.h);
        for (int y = 0; y < rect.h; ++y) {
            Color32* g = s.groupPixels.Row(y);
            Color32* l = s.lightPixels.Row(y);
            for (int x = 0; x < rect.w; ++x) {
                const uint8_t a = g[x].a;
                auto excess = [a](uint8_t& c) {
                    const uint8_t e = c > a ? static_cast<uint8_t>(c - a) : uint8_t{0};
                    c = static_cast<uint8_t>(c - e);
                    return e;
                };
                const uint8_t r = excess(g[x].r), gr = excess(g[x].g), b = excess(g[x].b);
                l[x] = {r, gr, b, 255};
            }
        }
    }
    s.groupPixels.Unpremultiply();
    SDL_UpdateTexture(s.compositeTexture, &rect, s.groupPixels.data(), s.groupPixels.pitch());
    SDL_RenderCopy(s.renderer, s.compositeTexture, &rect, &rect);
    if (light) {
        SDL_UpdateTexture(s.lightTexture, &rect, s.lightPixels.data(), s.lightPixels.pitch());
        SDL_RenderCopy(s.renderer, s.lightTexture, &rect, &rect);
    }
}

}  // namespace engine
