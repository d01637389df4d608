#include "engine/render/backend/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/backend/CoverGrid.h"
#include "engine/render/backend/DeviceUtil.h"
#include "engine/render/backend/GlApi.h"

namespace engine {
namespace {

// What the shaders read per vertex: a position in target pixels, a colour in bytes, a uv.
struct GlVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(GlVertex) == 20);

enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv = 2 };

// Pictures from this many texels on are drawn cell by cell (see CoverGrid).
constexpr long kCoverGridArea = 256 * 256;

// Indices are 16-bit: 32-bit ones are an extension in GLES 2 and WebGL 1.
constexpr size_t kMaxBatchVertices = 65535;

struct GlSlot {
    GLuint texture = 0;
    GLuint framebuffer = 0;  // targets only
    GLuint stencil = 0;      // a target's stencil, made at its first mask
    GLuint maskFramebuffer = 0;  // where its masked groups draw (see MaskFramebuffer)
    int width = 0;
    int height = 0;
    std::string key;
    bool target = false;
    // The part of the picture that is not wholly transparent, in uv, with a margin for filtering.
    Rect shown{0, 0, 1, 1};
    // No texel is see-through: drawn at full alpha it needs no blend.
    bool opaque = false;
    // A large picture's empty, blended and solid cells (empty for small ones).
    CoverGrid cover;
};

// Where a picture has any alpha, widened by two texels (what linear filtering reaches), in uv,
// empty when it has none; and whether all of it is opaque.
Rect ShownPart(const Image& image, bool& opaque) {
    const int w = image.width(), h = image.height();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    uint8_t least = 255;
    for (int y = 0; y < h; ++y) {
        const Color32* row = image.Row(y);
        // A plain pass over the row (the compiler runs it many pixels at a time), then the ends.
        uint8_t rowLeast = 255, rowMost = 0;
        for (int x = 0; x < w; ++x) {
            rowLeast = std::min(rowLeast, row[x].a);
            rowMost = std::max(rowMost, row[x].a);
        }
        least = std::min(least, rowLeast);
        if (rowMost == 0) continue;
        int first = 0;
        while (row[first].a == 0) ++first;
        int last = w - 1;
        while (row[last].a == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    opaque = least == 255;
    if (x1 < 0) return {0, 0, 0, 0};
    x0 = std::max(0, x0 - 2), y0 = std::max(0, y0 - 2);
    x1 = std::min(w, x1 + 3), y1 = std::min(h, y1 + 3);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return {x0 / fw, y0 / fh, (x1 - x0) / fw, (y1 - y0) / fh};
}

// A framebuffer with its colour texture and stencil (the frame, the bloom chain).
struct Layer {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint stencil = 0;
    GLuint maskFramebuffer = 0;
    int width = 0;
    int height = 0;
};

struct Run {
    GLuint texture;
    BlendMode blend;
    size_t firstIndex;
    size_t indexCount;
};

// GLSL ES 1.00 throughout. Fragment shaders take high precision where there is one: uvs of
// pictures a few thousand texels wide need more than mediump's ten bits.
constexpr const char* kPrecision =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n";

constexpr const char* kSpriteVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// A mask marks the stencil where its alpha is above the cut-off, and nothing else.
constexpr const char* kMaskFragment = R"(
uniform sampler2D u_texture;
uniform float u_cutoff;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    if (texture2D(u_texture, v_uv).a * v_color.a < u_cutoff) discard;
    gl_FragColor = vec4(0.0);
}
)";

// Full-target passes: a quad in clip space, uv 0 at the top of the picture whichever way the
// target's rows run.
constexpr const char* kPassVertex = R"(
attribute vec2 a_position;
uniform float u_flip;
varying vec2 v_uv;
void main() {
    v_uv = vec2(a_position.x * 0.5 + 0.5, 0.5 + 0.5 * a_position.y * u_flip);
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The part of each pixel's brightness above the threshold, in its own hue.
constexpr const char* kBrightFragment = R"(
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_uv;
void main() {
    vec4 p = texture2D(u_texture, v_uv);
    vec3 c = p.rgb * p.a;
    float bright = max(c.r, max(c.g, c.b));
    float k = bright > u_threshold ? (bright - u_threshold) / bright : 0.0;
    gl_FragColor = vec4(c * k, 1.0);
}
)";

// Two box passes of radius r along one axis make one triangle of half-width 2r = u_span.
constexpr const char* kBlurFragment = R"(
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform float u_span;
uniform float u_gain;
varying vec2 v_uv;
void main() {
    vec3 sum = texture2D(u_texture, v_uv).rgb * (u_span + 1.0);
    for (int i = 1; i <= 64; ++i) {
        float d = float(i);
        if (d > u_span) break;
        sum += (texture2D(u_texture, v_uv + u_step * d).rgb + texture2D(u_texture, v_uv - u_step * d).rgb) *
               (u_span + 1.0 - d);
    }
    gl_FragColor = vec4(sum / ((u_span + 1.0) * (u_span + 1.0)) * u_gain, 1.0);
}
)";

// Colourise, then the vignette, as one cover: its colour (premultiplied) and how much it hides.
// It changes slowly across the screen, so it is worked out at the corners of a grid and blended
// between them: a software GL then spends nothing on it per pixel.
constexpr const char* kCoverVertex = R"(
attribute vec2 a_position;
uniform float u_flip;
uniform vec4 u_colorize;
uniform vec3 u_vignetteColor;
uniform vec2 u_vignette;
varying vec2 v_uv;
varying vec4 v_cover;
void main() {
    v_uv = vec2(a_position.x * 0.5 + 0.5, 0.5 + 0.5 * a_position.y * u_flip);
    vec2 q = v_uv * 2.0 - 1.0;
    float d = sqrt(dot(q, q) * 0.5);
    float t = u_vignette.y >= 1.0 ? 0.0 : smoothstep(u_vignette.y, 1.0, d);
    float va = u_vignette.x * t;
    vec3 color = u_colorize.rgb * u_colorize.a * (1.0 - va) + u_vignetteColor * va;
    v_cover = vec4(color, 1.0 - (1.0 - u_colorize.a) * (1.0 - va));
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The frame (with its glow added) under its cover.
constexpr const char* kComposeFragment = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_cover;
void main() {
    vec3 x = texture2D(u_texture, v_uv).rgb;
    gl_FragColor = vec4(x * (1.0 - v_cover.a) + v_cover.rgb, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

constexpr const char* kCoverFragment = R"(
varying vec4 v_cover;
void main() {
    gl_FragColor = v_cover;
}
)";

// The cover's grid: cells of about 53x50 pixels on a 1280x800 screen.
constexpr int kGridColumns = 24, kGridRows = 16;

// The target draws go to: its framebuffer, size, whether its rows run bottom-up (the context's
// own framebuffer) and whether it has a stencil.
struct Surface {
    GLuint framebuffer = 0;
    GLuint maskFramebuffer = 0;  // with the stencil; 0 when there is none
    int width = 0, height = 0;
    bool bottomUp = false;
    // Its pixels per pixel of the target the draws are given in (below 1: a frame drawn smaller).
    float scale = 1;
};

struct Program {
    GLuint id = 0;
    GLint projection = -1, texture = -1, cutoff = -1, flip = -1, threshold = -1, step = -1, span = -1,
          gain = -1, colorize = -1, vignetteColor = -1, vignette = -1;
};

}  // namespace

struct GlRenderDevice::State {
    Log* log = nullptr;
    GlApi gl;
    bool ready = false;
    std::string description;
    int maxTextureSide = 2048;

    // Offscreen: the output is a layer of its own; else the context's framebuffer.
    bool offscreen = false;
    Layer offscreenOutput;
    bool outputHasStencil = false;

    Program sprite, mask, bright, blur, copy, compose, cover;
    GLuint vertexBuffer = 0, indexBuffer = 0, passBuffer = 0, gridBuffer = 0, gridIndexBuffer = 0, white = 0;

    TextureTable<GlSlot> textures;

    // The frame is drawn into a layer when bloom reads it back, when the output has no stencil, or
    // when it is drawn smaller than the output (renderScale) and scaled up as it is composed.
    Layer frame;
    float renderScale = 1;
    bool separateStencil = false;
    bool frameInLayer = false;
    bool inFrame = false;
    bool overlay = false;
    TextureId target;
    Layer bloomA, bloomB, bloomC;

    std::vector<GlVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Run> runs;
    std::vector<CoverGrid::Part> parts;

    enum class MaskPhase { None, Mask, Content } maskPhase = MaskPhase::None;
    float maskCutoff = 0;
    MaskVisibility maskVisibility = MaskVisibility::Inside;
    MaskBox maskBox;
    bool warnedMaskOrder = false;
    bool warnedStencil = false;

    const GlSlot* Find(TextureId id) const { return textures.Find(id); }
    GlSlot* Find(TextureId id) { return textures.Find(id); }

    void OutputSize(int& w, int& h, const GlRenderDevice& device) const {
        if (offscreen) {
            w = offscreenOutput.width, h = offscreenOutput.height;
        } else {
            device.DrawableSize(w, h);
        }
    }
    GLuint OutputFramebuffer() const { return offscreen ? offscreenOutput.framebuffer : 0; }

    // Where draws go now: the chosen target, else the frame (the output once it is composed).
    Surface Current(const GlRenderDevice& device) const {
        if (const GlSlot* slot = Find(target); slot && slot->target)
            return {slot->framebuffer, slot->maskFramebuffer, slot->width, slot->height, false};
        if (frameInLayer && !overlay)
            return {frame.framebuffer, frame.maskFramebuffer, frame.width, frame.height, false, renderScale};
        Surface out;
        OutputSize(out.width, out.height, device);
        out.framebuffer = OutputFramebuffer();
        out.maskFramebuffer = outputHasStencil ? out.framebuffer : 0;
        out.bottomUp = !offscreen;
        return out;
    }
};

namespace {

GLuint Compile(GlApi& gl, GLenum type, std::initializer_list<const char*> parts, Log& log) {
    GLuint shader = gl.CreateShader(type);
    std::vector<const char*> sources(parts);
    gl.ShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log.Error(Format("A GL shader does not compile: ", info));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Link(GlApi& gl, Program& program, std::initializer_list<const char*> vertex,
          std::initializer_list<const char*> fragment, Log& log) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, log);
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, log);
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return false;
    }
    GLuint id = gl.CreateProgram();
    gl.AttachShader(id, vs);
    gl.AttachShader(id, fs);
    gl.BindAttribLocation(id, kPosition, "a_position");
    gl.BindAttribLocation(id, kColor, "a_color");
    gl.BindAttribLocation(id, kUv, "a_uv");
    gl.LinkProgram(id);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl.GetProgramInfoLog(id, sizeof info - 1, nullptr, info);
        log.Error(Format("A GL program does not link: ", info));
        gl.DeleteProgram(id);
        return false;
    }
    program.id = id;
    auto at = [&](const char* name) { return gl.GetUniformLocation(id, name); };
    program.projection = at("u_projection");
    program.texture = at("u_texture");
    program.cutoff = at("u_cutoff");
    program.flip = at("u_flip");
    program.threshold = at("u_threshold");
    program.step = at("u_step");
    program.span = at("u_span");
    program.gain = at("u_gain");
    program.colorize = at("u_colorize");
    program.vignetteColor = at("u_vignetteColor");
    program.vignette = at("u_vignette");
    gl.UseProgram(id);
    if (program.texture >= 0) gl.Uniform1i(program.texture, 0);
    return true;
}

void DeleteLayer(GlApi& gl, Layer& layer) {
    if (layer.maskFramebuffer && layer.maskFramebuffer != layer.framebuffer)
        gl.DeleteFramebuffers(1, &layer.maskFramebuffer);
    if (layer.framebuffer) gl.DeleteFramebuffers(1, &layer.framebuffer);
    if (layer.texture) gl.DeleteTextures(1, &layer.texture);
    if (layer.stencil) gl.DeleteRenderbuffers(1, &layer.stencil);
    layer = {};
}

GLuint NewTexture(GlApi& gl, int width, int height, const void* pixels) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Pictures of any size, so no mipmaps and edges clamped (what GLES 2 allows for them).
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

GLuint NewStencil(GlApi& gl, GLuint framebuffer, int width, int height) {
    GLuint stencil = 0;
    gl.GenRenderbuffers(1, &stencil);
    gl.BindRenderbuffer(GL_RENDERBUFFER, stencil);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl.DeleteRenderbuffers(1, &stencil);
        return 0;
    }
    return stencil;
}

// Where masked groups draw into a colour texture: the framebuffer itself with a stencil added,
// or with `separate` a second framebuffer on the same texture that has the stencil, so that the
// first one never has it. A software GL (Mesa's llvmpipe) fills pixels several times faster
// into a framebuffer without depth or stencil. 0 when no stencil can be had.
GLuint MaskFramebuffer(GlApi& gl, GLuint framebuffer, GLuint texture, int width, int height, bool separate,
                       GLuint& stencil) {
    if (!separate) {
        stencil = NewStencil(gl, framebuffer, width, height);
        return stencil ? framebuffer : 0;
    }
    GLuint masked = 0;
    gl.GenFramebuffers(1, &masked);
    gl.BindFramebuffer(GL_FRAMEBUFFER, masked);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    stencil = NewStencil(gl, masked, width, height);
    if (!stencil) {
        gl.DeleteFramebuffers(1, &masked);
        return 0;
    }
    return masked;
}

// A framebuffer drawing into a new texture (its pixels undefined until cleared).
bool MakeLayer(GlApi& gl, Layer& layer, int width, int height, bool withStencil, bool separateStencil = false) {
    DeleteLayer(gl, layer);
    layer.texture = NewTexture(gl, width, height, nullptr);
    gl.GenFramebuffers(1, &layer.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DeleteLayer(gl, layer);
        return false;
    }
    layer.width = width, layer.height = height;
    if (withStencil)
        layer.maskFramebuffer =
            MaskFramebuffer(gl, layer.framebuffer, layer.texture, width, height, separateStencil, layer.stencil);
    return true;
}

void SetBlend(GlApi& gl, BlendMode mode) {
    // SDL's equations, so that both devices compose alike.
    switch (mode) {
        case BlendMode::Opaque:
            gl.Disable(GL_BLEND);
            return;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::Multiply:
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            return;
        case BlendMode::Alpha:
            break;
    }
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GlRenderDevice::GlRenderDevice(Log& log) : s_(std::make_unique<State>()) {
    s_->log = &log;
}

GlRenderDevice::~GlRenderDevice() = default;

bool GlRenderDevice::attached() const {
    return s_->ready;
}
Log& GlRenderDevice::log() const {
    return *s_->log;
}
void GlRenderDevice::SetRenderScale(float scale) {
    s_->renderScale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void GlRenderDevice::SetSeparateStencil(bool separate) {
    if (s_->separateStencil == separate) return;
    ReleaseFrameLayers();
    s_->separateStencil = separate;
}

float GlRenderDevice::renderScale() const {
    return s_->renderScale;
}

const std::string& GlRenderDevice::description() const {
    return s_->description;
}

void GlRenderDevice::DrawableSize(int& width, int& height) const {
    width = height = 0;
}

bool GlRenderDevice::Attach(Loader loader, int offscreenWidth, int offscreenHeight, bool offscreenStencil) {
    State& s = *s_;
    Detach();
    std::string missing;
    if (!loader || !s.gl.Load(loader, missing)) {
        s.log->Error("The GL context lacks " + (missing.empty() ? std::string("a loader") : missing));
        return false;
    }
    GlApi& gl = s.gl;
    auto text = [&](GLenum name) {
        const auto* t = reinterpret_cast<const char*>(gl.GetString(name));
        return std::string(t ? t : "?");
    };
    s.description = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    GLint maxSide = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    s.maxTextureSide = std::clamp(static_cast<int>(maxSide), 64, 8192);

    const bool linked = Link(gl, s.sprite, {kSpriteVertex}, {kPrecision, kSpriteFragment}, *s.log) &&
                        Link(gl, s.mask, {kSpriteVertex}, {kPrecision, kMaskFragment}, *s.log) &&
                        Link(gl, s.bright, {kPassVertex}, {kPrecision, kBrightFragment}, *s.log) &&
                        Link(gl, s.blur, {kPassVertex}, {kPrecision, kBlurFragment}, *s.log) &&
                        Link(gl, s.compose, {kCoverVertex}, {kPrecision, kComposeFragment}, *s.log) &&
                        Link(gl, s.copy, {kPassVertex}, {kPrecision, kCopyFragment}, *s.log) &&
                        Link(gl, s.cover, {kCoverVertex}, {kPrecision, kCoverFragment}, *s.log);
    s.ready = true;  // so that Detach frees what was made
    if (!linked) {
        Detach();
        return false;
    }
    gl.GenBuffers(1, &s.vertexBuffer);
    gl.GenBuffers(1, &s.indexBuffer);
    gl.GenBuffers(1, &s.passBuffer);
    static constexpr float pass[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl.BindBuffer(GL_ARRAY_BUFFER, s.passBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof pass, pass, GL_STATIC_DRAW);
    std::vector<float> grid;
    std::vector<uint16_t> cells;
    for (int row = 0; row <= kGridRows; ++row)
        for (int column = 0; column <= kGridColumns; ++column) {
            grid.push_back(-1.0f + 2.0f * static_cast<float>(column) / kGridColumns);
            grid.push_back(-1.0f + 2.0f * static_cast<float>(row) / kGridRows);
        }
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column) {
            const auto at = [](int r, int c) { return static_cast<uint16_t>(r * (kGridColumns + 1) + c); };
            for (uint16_t i : {at(row, column), at(row, column + 1), at(row + 1, column), at(row + 1, column),
                               at(row, column + 1), at(row + 1, column + 1)})
                cells.push_back(i);
        }
    gl.GenBuffers(1, &s.gridBuffer);
    gl.GenBuffers(1, &s.gridIndexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.gridBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.gridIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(uint16_t)), cells.data(),
                  GL_STATIC_DRAW);
    static constexpr uint8_t white[4] = {255, 255, 255, 255};
    s.white = NewTexture(gl, 1, 1, white);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);

    s.offscreen = offscreenWidth > 0 && offscreenHeight > 0;
    if (s.offscreen) {
        if (!MakeLayer(gl, s.offscreenOutput, std::min(offscreenWidth, s.maxTextureSide),
                       std::min(offscreenHeight, s.maxTextureSide), offscreenStencil)) {
            s.log->Error(Format("Cannot make a ", offscreenWidth, "x", offscreenHeight, " GL output"));
            Detach();
            return false;
        }
        s.outputHasStencil = s.offscreenOutput.stencil != 0;
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint bits = 0;
        gl.GetIntegerv(GL_STENCIL_BITS, &bits);
        s.outputHasStencil = bits >= 1;
    }
    if (gl.GetError() != GL_NO_ERROR) s.log->Debug("GL reported an error while setting up; carrying on");
    return true;
}

void GlRenderDevice::Detach() {
    State& s = *s_;
    if (!s.ready) return;
    GlApi& gl = s.gl;
    ReleaseAllTextures();
    ReleaseFrameLayers();
    DeleteLayer(gl, s.offscreenOutput);
    for (Program* p : {&s.sprite, &s.mask, &s.bright, &s.blur, &s.copy, &s.compose, &s.cover}) {
        if (p->id) gl.DeleteProgram(p->id);
        *p = {};
    }
    for (GLuint* b : {&s.vertexBuffer, &s.indexBuffer, &s.passBuffer, &s.gridBuffer, &s.gridIndexBuffer})
        if (*b) gl.DeleteBuffers(1, b), *b = 0;
    if (s.white) gl.DeleteTextures(1, &s.white), s.white = 0;
    s.ready = false;
}

int GlRenderDevice::width() const {
    int w = 0, h = 0;
    if (s_->ready) s_->OutputSize(w, h, *this);
    return w;
}

int GlRenderDevice::height() const {
    int w = 0, h = 0;
    if (s_->ready) s_->OutputSize(w, h, *this);
    return h;
}

// ---- surfaces and the batch ----

namespace {

// The scissor box of a mask's box in surface pixels (rows from the top), cut to the surface.
bool ScissorBox(const Surface& surface, const MaskBox& mask, GLint box[4]) {
    auto within = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    const float k = surface.scale;
    const int x0 = within(std::floor(mask.minX * k), surface.width),
              x1 = within(std::ceil(mask.maxX * k), surface.width);
    const int y0 = within(std::floor(mask.minY * k), surface.height),
              y1 = within(std::ceil(mask.maxY * k), surface.height);
    if (x1 <= x0 || y1 <= y0) return false;
    box[0] = x0;
    box[1] = surface.bottomUp ? surface.height - y1 : y0;
    box[2] = x1 - x0;
    box[3] = y1 - y0;
    return true;
}

}  // namespace

void GlRenderDevice::BindSurface() {
    State& s = *s_;
    const Surface surface = s.Current(*this);
    const bool masked = s.maskPhase != State::MaskPhase::None && surface.maskFramebuffer;
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, masked ? surface.maskFramebuffer : surface.framebuffer);
    s.gl.Viewport(0, 0, surface.width, surface.height);
}

void GlRenderDevice::Flush() {
    State& s = *s_;
    if (s.runs.empty()) return;
    GlApi& gl = s.gl;
    const Surface surface = s.Current(*this);
    const bool stencilled = s.maskPhase != State::MaskPhase::None && surface.maskFramebuffer;
    gl.BindFramebuffer(GL_FRAMEBUFFER, stencilled ? surface.maskFramebuffer : surface.framebuffer);
    gl.Viewport(0, 0, surface.width, surface.height);

    const bool masking = s.maskPhase == State::MaskPhase::Mask;
    const Program& program = masking ? s.mask : s.sprite;
    gl.UseProgram(program.id);
    // Positions come in pixels of the full-size target; a smaller frame takes them scaled.
    const float sx = 2.0f * surface.scale / static_cast<float>(std::max(1, surface.width));
    const float sy = 2.0f * surface.scale / static_cast<float>(std::max(1, surface.height));
    if (surface.bottomUp)
        gl.Uniform4f(program.projection, sx, -sy, -1, 1);
    else
        gl.Uniform4f(program.projection, sx, sy, -1, -1);

    bool scissor = false;
    if (stencilled) {
        gl.Enable(GL_STENCIL_TEST);
        gl.StencilMask(0xFF);
        if (masking) {
            gl.StencilFunc(GL_ALWAYS, 1, 0xFF);
            gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            gl.Uniform1f(program.cutoff, (std::floor(s.maskCutoff * 255.0f) + 0.5f) / 255.0f);
        } else {
            const bool inside = s.maskVisibility == MaskVisibility::Inside;
            gl.StencilFunc(inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
            gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Inside, nothing can show beyond the mask's box: the GPU skips the rest early.
            GLint box[4];
            if (inside) {
                if (!ScissorBox(surface, s.maskBox, box)) {
                    gl.Disable(GL_STENCIL_TEST);
                    s.vertices.clear(), s.indices.clear(), s.runs.clear();
                    return;
                }
                gl.Enable(GL_SCISSOR_TEST);
                gl.Scissor(box[0], box[1], box[2], box[3]);
                scissor = true;
            }
        }
    } else if (masking) {
        // No stencil to cut with: the mask is not drawn, and its group shows unmasked.
        s.vertices.clear(), s.indices.clear(), s.runs.clear();
        return;
    }

    gl.BindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(GlVertex)),
                  s.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint16_t)),
                  s.indices.data(), GL_STREAM_DRAW);
    gl.EnableVertexAttribArray(kPosition);
    gl.EnableVertexAttribArray(kColor);
    gl.EnableVertexAttribArray(kUv);
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                           reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                           reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                           reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    gl.ActiveTexture(GL_TEXTURE0);
    for (const Run& run : s.runs) {
        gl.BindTexture(GL_TEXTURE_2D, run.texture);
        if (masking)
            gl.Disable(GL_BLEND);
        else
            SetBlend(gl, run.blend);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(run.firstIndex * sizeof(uint16_t)));
        stats_.drawCalls++;
    }
    gl.DisableVertexAttribArray(kColor);
    gl.DisableVertexAttribArray(kUv);
    if (masking) gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (scissor) gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    s.vertices.clear();
    s.indices.clear();
    s.runs.clear();
}

// ---- frame ----

void GlRenderDevice::BeginFrame(Color clear) {
    stats_ = {};
    State& s = *s_;
    if (!s.ready) return;
    GlApi& gl = s.gl;
    s.vertices.clear(), s.indices.clear(), s.runs.clear();
    s.maskPhase = State::MaskPhase::None;
    s.target = {};
    s.overlay = false;
    int w = 0, h = 0;
    s.OutputSize(w, h, *this);
    w = std::clamp(w, 1, s.maxTextureSide), h = std::clamp(h, 1, s.maxTextureSide);
    s.frameInLayer = postProcess().bloom.enabled || !s.outputHasStencil || s.renderScale < 1;
    if (s.renderScale < 1) {
        w = std::max(1, static_cast<int>(std::lround(w * s.renderScale)));
        h = std::max(1, static_cast<int>(std::lround(h * s.renderScale)));
    }
    if (s.frameInLayer && (s.frame.width != w || s.frame.height != h || !s.frame.framebuffer)) {
        if (!MakeLayer(gl, s.frame, w, h, true, s.separateStencil)) {
            s.log->Error(Format("Cannot make a ", w, "x", h, " GL frame; drawing straight to the output"));
            s.frameInLayer = false;
        }
    }
    if (s.frameInLayer && !s.frame.maskFramebuffer && !s.warnedStencil) {
        s.log->Error("The GL frame has no stencil: masked groups are drawn unmasked");
        s.warnedStencil = true;
    }
    s.inFrame = true;
    const Surface surface = s.Current(*this);
    gl.ClearStencil(0);
    gl.StencilMask(0xFF);
    if (surface.maskFramebuffer && surface.maskFramebuffer != surface.framebuffer) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, surface.maskFramebuffer);
        gl.Clear(GL_STENCIL_BUFFER_BIT);
    }
    BindSurface();
    gl.ClearColor(clear.r, clear.g, clear.b, clear.a);
    gl.Clear(GL_COLOR_BUFFER_BIT | (surface.maskFramebuffer == surface.framebuffer ? GL_STENCIL_BUFFER_BIT : 0));
}

void GlRenderDevice::BeginOverlay() {
    State& s = *s_;
    if (!s.ready || !s.inFrame || s.overlay) return;
    if (s.maskPhase != State::MaskPhase::None) EndMask();
    Flush();
    s.target = {};
    ComposeOutput();
    s.overlay = true;
}

void GlRenderDevice::EndFrame() {
    State& s = *s_;
    if (!s.ready || !s.inFrame) return;
    if (s.maskPhase != State::MaskPhase::None) EndMask();
    Flush();
    s.target = {};
    if (!s.overlay) ComposeOutput();
    Flush();
    s.overlay = false;
    s.inFrame = false;
    Present();
}

void GlRenderDevice::ReleaseFrameLayers() {
    State& s = *s_;
    if (!s.ready) return;
    Flush();
    for (Layer* layer : {&s.frame, &s.bloomA, &s.bloomB, &s.bloomC}) DeleteLayer(s.gl, *layer);
    s.frameInLayer = false;
    s.inFrame = false;
    s.maskPhase = State::MaskPhase::None;
    s.target = {};
}

void GlRenderDevice::RunBloom() {
    State& s = *s_;
    GlApi& gl = s.gl;
    const BloomSettings& bloom = postProcess().bloom;
    // The bright part is taken at a quarter of the frame's size and blurred at an eighth: the glow
    // is soft, and its passes then cost a few hundredths of a frame's pixels.
    const int w = std::max(1, s.frame.width / 4), h = std::max(1, s.frame.height / 4);
    const int w8 = std::max(1, w / 2), h8 = std::max(1, h / 2);
    if (s.bloomA.width != w || s.bloomA.height != h || !s.bloomA.framebuffer) {
        if (!MakeLayer(gl, s.bloomA, w, h, false) || !MakeLayer(gl, s.bloomB, w8, h8, false) ||
            !MakeLayer(gl, s.bloomC, w8, h8, false)) {
            for (Layer* layer : {&s.bloomA, &s.bloomB, &s.bloomC}) DeleteLayer(gl, *layer);
            return;
        }
    }
    gl.Disable(GL_BLEND);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.passBuffer);
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.ActiveTexture(GL_TEXTURE0);

    gl.Viewport(0, 0, w, h);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.bloomA.framebuffer);
    gl.UseProgram(s.bright.id);
    gl.Uniform1f(s.bright.flip, 1);
    gl.Uniform1f(s.bright.threshold, math::Clamp01(bloom.threshold));
    gl.BindTexture(GL_TEXTURE_2D, s.frame.texture);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Each eighth-size pixel reads the quarter-size picture between its texels, so the first pass
    // also halves it evenly.
    const float span = std::clamp(2.0f * bloom.radius * static_cast<float>(h8), 1.0f, 64.0f);
    gl.Viewport(0, 0, w8, h8);
    gl.UseProgram(s.blur.id);
    gl.Uniform1f(s.blur.flip, 1);
    gl.Uniform1f(s.blur.span, span);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.bloomB.framebuffer);
    gl.Uniform2f(s.blur.step, 1.0f / static_cast<float>(w8), 0);
    gl.Uniform1f(s.blur.gain, 1);
    gl.BindTexture(GL_TEXTURE_2D, s.bloomA.texture);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.bloomC.framebuffer);
    gl.Uniform2f(s.blur.step, 0, 1.0f / static_cast<float>(h8));
    gl.Uniform1f(s.blur.gain, std::max(0.0f, bloom.intensity));
    gl.BindTexture(GL_TEXTURE_2D, s.bloomB.texture);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // The glow is added to the frame where it is small, and the compose reads one picture.
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.frame.framebuffer);
    gl.Viewport(0, 0, s.frame.width, s.frame.height);
    gl.UseProgram(s.copy.id);
    gl.Uniform1f(s.copy.flip, 1);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    gl.BindTexture(GL_TEXTURE_2D, s.bloomC.texture);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.Disable(GL_BLEND);
    stats_.drawCalls += 4;
}

void GlRenderDevice::ComposeOutput() {
    State& s = *s_;
    GlApi& gl = s.gl;
    const PostProcessSettings& post = postProcess();
    const bool glow = s.frameInLayer && post.bloom.enabled;
    if (glow) RunBloom();
    const bool colorize = post.colorize.enabled && post.colorize.color.a > 0;
    const bool vignette = post.vignette.enabled && post.vignette.strength > 0;
    if (!s.frameInLayer && !colorize && !vignette) return;

    s.overlay = true;  // the output from here on
    const Surface out = s.Current(*this);
    gl.BindFramebuffer(GL_FRAMEBUFFER, out.framebuffer);
    gl.Viewport(0, 0, out.width, out.height);
    const Program& program = s.frameInLayer ? s.compose : s.cover;
    gl.UseProgram(program.id);
    gl.Uniform1f(program.flip, out.bottomUp ? -1.0f : 1.0f);
    const Color c = post.colorize.color;
    // In bytes, as the software device blends it.
    auto byte = [](float v) { return ChannelByte(v) / 255.0f; };
    if (colorize)
        gl.Uniform4f(program.colorize, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    else
        gl.Uniform4f(program.colorize, 0, 0, 0, 0);
    const VignetteSettings& v = post.vignette;
    gl.Uniform3f(program.vignetteColor, math::Clamp01(v.color.r), math::Clamp01(v.color.g),
                 math::Clamp01(v.color.b));
    gl.Uniform2f(program.vignette, vignette ? math::Clamp01(v.strength) * math::Clamp01(v.color.a) : 0.0f,
                 1.0f - math::Clamp01(v.smoothness));
    gl.BindBuffer(GL_ARRAY_BUFFER, s.gridBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.gridIndexBuffer);
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    if (s.frameInLayer) {
        gl.Disable(GL_BLEND);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, s.frame.texture);
    } else {
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    gl.DrawElements(GL_TRIANGLES, kGridColumns * kGridRows * 6, GL_UNSIGNED_SHORT, nullptr);
    stats_.drawCalls++;
}

Image GlRenderDevice::ReadPixels() {
    return ReadOutput();
}

Image GlRenderDevice::ReadOutput() {
    State& s = *s_;
    if (!s.ready) return {};
    Flush();
    int w = 0, h = 0;
    s.OutputSize(w, h, *this);
    if (w <= 0 || h <= 0) return {};
    Image image(w, h);
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, s.OutputFramebuffer());
    s.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    if (!s.offscreen) {
        // The context's framebuffer has its rows bottom-up.
        std::vector<Color32> row(static_cast<size_t>(w));
        for (int y = 0; y < h / 2; ++y) {
            Color32* a = image.Row(y);
            Color32* b = image.Row(h - 1 - y);
            std::memcpy(row.data(), a, static_cast<size_t>(w) * 4);
            std::memcpy(a, b, static_cast<size_t>(w) * 4);
            std::memcpy(b, row.data(), static_cast<size_t>(w) * 4);
        }
    }
    if (s.inFrame) BindSurface();
    return image;
}

void GlRenderDevice::WarmUp() {
    State& s = *s_;
    if (!s.ready) return;
    const PostProcessSettings kept = postProcess();
    const Affine2 keptView = view();
    SetView({});
    // Mesa builds a program for each texture kind too: sides of a power of two and others.
    const Image translucent(4, 4, {255, 255, 255, 128}), opaque(4, 4, {255, 255, 255, 255});
    const Image oddTranslucent(5, 3, {255, 255, 255, 128}), oddOpaque(5, 3, {255, 255, 255, 255});
    const TextureId seeThrough = CreateTexture({}, translucent), solid = CreateTexture({}, opaque);
    const TextureId oddSeeThrough = CreateTexture({}, oddTranslucent), oddSolid = CreateTexture({}, oddOpaque);
    const TextureId target = CreateTargetTexture({}, 8, 8), oddTarget = CreateTargetTexture({}, 7, 5);
    auto draws = [&] {
        for (BlendMode blend :
             {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::Opaque}) {
            QuadDraw q;
            q.transform = Affine2::Translation({4, 4});
            q.size = {4, 4};
            q.blend = blend;
            for (TextureId texture : {seeThrough, solid, oddSeeThrough, oddSolid, target, oddTarget, TextureId{}}) {
                if (texture && texture == s.target) continue;  // not into itself
                q.texture = texture;
                DrawQuad(q);
            }
        }
        for (MaskVisibility visibility : {MaskVisibility::Inside, MaskVisibility::Outside}) {
            BeginMask(0.5f);
            QuadDraw m;
            m.transform = Affine2::Translation({4, 4});
            m.size = {4, 4};
            for (TextureId texture : {seeThrough, oddSeeThrough}) {
                m.texture = texture;
                DrawQuad(m);
            }
            BeginMaskedContent(visibility);
            for (BlendMode blend :
                 {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::Opaque})
                for (TextureId texture : {seeThrough, oddSeeThrough, oddSolid}) {
                    m.blend = blend;
                    m.texture = texture;
                    DrawQuad(m);
                }
            EndMask();
        }
    };
    for (bool glow : {true, false}) {
        PostProcessSettings post;
        post.bloom.enabled = glow;
        post.colorize = {true, {1, 1, 1, 0.1f}};
        post.vignette.enabled = true;
        SetPostProcess(post);
        BeginFrame({0, 0, 0, 1});
        draws();
        SetTarget(target);
        draws();
        SetTarget({});
        BeginOverlay();
        draws();
        // Finished without being shown.
        if (s.maskPhase != State::MaskPhase::None) EndMask();
        Flush();
        s.inFrame = false;
        s.overlay = false;
    }
    s.gl.Finish();
    for (TextureId t : {seeThrough, solid, oddSeeThrough, oddSolid, target, oddTarget}) ReleaseTexture(t);
    SetPostProcess(kept);
    SetView(keptView);
    stats_ = {};
}

// ---- textures ----

TextureId GlRenderDevice::CreateTexture(std::string_view key, const Image& source) {
    State& s = *s_;
    if (!s.ready || source.empty()) return {};
    Image shrunk;
    if (source.width() > s.maxTextureSide || source.height() > s.maxTextureSide) {
        shrunk = ShrunkToFit(source, s.maxTextureSide);
        s.log->Error(Format("Texture '", key, "' (", source.width(), "x", source.height(),
                            ") is larger than the GL takes; drawn from ", shrunk.width(), "x",
                            shrunk.height(), " pixels"));
    }
    const Image& fitted = shrunk.empty() ? source : shrunk;
    ReleaseTexture(s.textures.FindKey(key));
    // The Image's bytes are GL's RGBA as they are: uploaded once, straight from the raster.
    const GLuint texture = NewTexture(s.gl, fitted.width(), fitted.height(), fitted.data());
    if (!texture) {
        s.log->Error(Format("Cannot create texture '", key, "'"));
        return {};
    }
    bool opaque = false;
    const Rect shown = ShownPart(fitted, opaque);
    // Pictures of a screen's size or so (backgrounds, hills, the ground) are where cells pay:
    // up to 64 of them a side, of at least 32 texels.
    CoverGrid cover;
    if (!opaque && static_cast<long>(fitted.width()) * fitted.height() >= kCoverGridArea)
        cover = CoverGrid::Of(fitted, std::max(32, (std::max(fitted.width(), fitted.height()) + 63) / 64));
    return s.textures.Add({texture, 0, 0, 0, fitted.width(), fitted.height(), std::string(key), false, shown,
                           opaque, std::move(cover)});
}

TextureId GlRenderDevice::CreateTargetTexture(std::string_view key, int width, int height) {
    State& s = *s_;
    if (!s.ready || width <= 0 || height <= 0) return {};
    if (!TargetFits(*s.log, key, width, height, s.maxTextureSide)) return {};
    Flush();
    Layer layer;
    if (!MakeLayer(s.gl, layer, width, height, false)) {
        s.log->Error(Format("Cannot create target '", key, "' (", width, "x", height, ")"));
        if (s.inFrame) BindSurface();
        return {};
    }
    // A new target starts transparent.
    s.gl.Viewport(0, 0, width, height);
    s.gl.ClearColor(0, 0, 0, 0);
    s.gl.Clear(GL_COLOR_BUFFER_BIT);
    ReleaseTexture(s.textures.FindKey(key));
    const TextureId id =
        s.textures.Add({layer.texture, layer.framebuffer, 0, 0, width, height, std::string(key), true});
    if (s.inFrame) BindSurface();
    return id;
}

TextureId GlRenderDevice::FindTexture(std::string_view key) const {
    return s_->textures.FindKey(key);
}

void GlRenderDevice::ReleaseTexture(TextureId id) {
    State& s = *s_;
    GlSlot* slot = s.Find(id);
    if (!slot) return;
    // Draws still waiting may use it.
    Flush();
    if (s.target == id) SetTarget({});
    GlApi& gl = s.gl;
    if (slot->maskFramebuffer && slot->maskFramebuffer != slot->framebuffer)
        gl.DeleteFramebuffers(1, &slot->maskFramebuffer);
    if (slot->framebuffer) gl.DeleteFramebuffers(1, &slot->framebuffer);
    if (slot->stencil) gl.DeleteRenderbuffers(1, &slot->stencil);
    gl.DeleteTextures(1, &slot->texture);
    s.textures.Remove(id);
}

void GlRenderDevice::ReleaseAllTextures() {
    State& s = *s_;
    if (!s.ready) return;
    Flush();
    if (s.Find(s.target)) SetTarget({});
    s.textures.Clear([&gl = s.gl](GlSlot& slot) {
        if (slot.maskFramebuffer && slot.maskFramebuffer != slot.framebuffer)
            gl.DeleteFramebuffers(1, &slot.maskFramebuffer);
        if (slot.framebuffer) gl.DeleteFramebuffers(1, &slot.framebuffer);
        if (slot.stencil) gl.DeleteRenderbuffers(1, &slot.stencil);
        gl.DeleteTextures(1, &slot.texture);
    });
}

void GlRenderDevice::TextureSize(TextureId id, int& width, int& height) const {
    s_->textures.Size(id, width, height);
}

// ---- targets and drawing ----

void GlRenderDevice::SetTarget(TextureId target) {
    State& s = *s_;
    const GlSlot* slot = s.Find(target);
    const TextureId next = slot && slot->target ? target : TextureId{};
    // A mask group keeps its target to its end.
    if (next == s.target || s.maskPhase != State::MaskPhase::None) {
        if (s.maskPhase == State::MaskPhase::None) s.target = next;
        return;
    }
    Flush();
    s.target = next;
    if (s.ready && s.inFrame) BindSurface();
}

void GlRenderDevice::Clear(Color color) {
    State& s = *s_;
    if (!s.ready) return;
    Flush();
    const Surface surface = s.Current(*this);
    // Inside a mask group the stencil holds the mask.
    const bool stencilToo = s.maskPhase == State::MaskPhase::None && surface.maskFramebuffer;
    if (stencilToo) {
        s.gl.StencilMask(0xFF);
        s.gl.ClearStencil(0);
        if (surface.maskFramebuffer != surface.framebuffer) {
            s.gl.BindFramebuffer(GL_FRAMEBUFFER, surface.maskFramebuffer);
            s.gl.Clear(GL_STENCIL_BUFFER_BIT);
        }
    }
    BindSurface();
    s.gl.ClearColor(math::Clamp01(color.r), math::Clamp01(color.g), math::Clamp01(color.b),
                    math::Clamp01(color.a));
    const bool together = stencilToo && surface.maskFramebuffer == surface.framebuffer;
    s.gl.Clear(GL_COLOR_BUFFER_BIT | (together ? GL_STENCIL_BUFFER_BIT : 0));
}

void GlRenderDevice::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                   TextureId texture, BlendMode blend) {
    State& s = *s_;
    if (!s.ready || !s.inFrame || vertices.empty() || indices.size() < 3) return;
    const size_t count = indices.size() / 3 * 3;
    const int vertexCount = static_cast<int>(std::min<size_t>(vertices.size(), INT32_MAX));
    // Indices outside the vertex list would read past it.
    for (size_t i = 0; i < count; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    const GlSlot* slot = s.Find(texture);
    const GLuint glTexture = slot ? slot->texture : s.white;
    const Affine2& view = this->view();
    // An opaque picture at full alpha replaces what is below: the same pixels without the blend's
    // read of the target.
    if (blend == BlendMode::Alpha && slot && slot->opaque &&
        std::all_of(vertices.begin(), vertices.end(),
                    [](const Vertex& v) { return ChannelByte(v.color.a) == 255; }))
        blend = BlendMode::Opaque;

    auto convert = [&](const Vertex& v) {
        const Vec2 p = view.Apply(v.position);
        return GlVertex{p.x,
                        p.y,
                        ChannelByte(v.color.r),
                        ChannelByte(v.color.g),
                        ChannelByte(v.color.b),
                        ChannelByte(v.color.a),
                        v.uv.x,
                        v.uv.y};
    };
    auto startRun = [&] {
        if (s.runs.empty() || s.runs.back().texture != glTexture || s.runs.back().blend != blend)
            s.runs.push_back({glTexture, blend, s.indices.size(), 0});
    };
    auto finite = [](const GlVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    auto grow = [&](const GlVertex& v) { s.maskBox.Grow(v.x, v.y); };
    const bool masking = s.maskPhase == State::MaskPhase::Mask;
    int triangles = 0;

    if (vertices.size() <= kMaxBatchVertices) {
        if (s.vertices.size() + vertices.size() > kMaxBatchVertices) Flush();
        const size_t base = s.vertices.size();
        for (const Vertex& v : vertices) s.vertices.push_back(convert(v));
        startRun();
        for (size_t t = 0; t < count; t += 3) {
            const GlVertex& a = s.vertices[base + static_cast<size_t>(indices[t])];
            const GlVertex& b = s.vertices[base + static_cast<size_t>(indices[t + 1])];
            const GlVertex& c = s.vertices[base + static_cast<size_t>(indices[t + 2])];
            // A corner at infinity would smear the triangle over the target.
            if (!finite(a) || !finite(b) || !finite(c)) continue;
            if (masking) grow(a), grow(b), grow(c);
            for (int k = 0; k < 3; ++k)
                s.indices.push_back(static_cast<uint16_t>(base + static_cast<size_t>(indices[t + k])));
            ++triangles;
        }
        s.runs.back().indexCount = s.indices.size() - s.runs.back().firstIndex;
    } else {
        // Too many vertices for 16-bit indices: each triangle gets corners of its own.
        for (size_t t = 0; t < count; t += 3) {
            GlVertex corners[3];
            for (int k = 0; k < 3; ++k) corners[k] = convert(vertices[static_cast<size_t>(indices[t + k])]);
            if (!finite(corners[0]) || !finite(corners[1]) || !finite(corners[2])) continue;
            if (s.vertices.size() + 3 > kMaxBatchVertices) Flush();
            startRun();
            for (const GlVertex& corner : corners) {
                if (masking) grow(corner);
                s.indices.push_back(static_cast<uint16_t>(s.vertices.size()));
                s.vertices.push_back(corner);
            }
            s.runs.back().indexCount = s.indices.size() - s.runs.back().firstIndex;
            ++triangles;
        }
    }
    if (!s.runs.empty() && s.runs.back().indexCount == 0) s.runs.pop_back();
    stats_.triangles += triangles;
}

void GlRenderDevice::DrawQuad(const QuadDraw& quad) {
    // A picture's wholly transparent margins change nothing under these blends, yet cost their
    // pixels: the quad is cut to the part that shows (a scene-wide layer is often mostly margin).
    const GlSlot* slot = s_->Find(quad.texture);
    if (!slot || slot->target || (quad.blend != BlendMode::Alpha && quad.blend != BlendMode::Additive) ||
        !(quad.size.x > 0) || !(quad.size.y > 0) || !(quad.uv.width > 0) || !(quad.uv.height > 0)) {
        RenderDevice::DrawQuad(quad);
        return;
    }
    // A large picture at full alpha goes cell by cell: its solid rectangles unblended, then the
    // rest blended (they do not overlap, so the order within the picture is free).
    if (!slot->cover.empty() && quad.blend == BlendMode::Alpha && ChannelByte(quad.tint.a) == 255 &&
        s_->maskPhase != State::MaskPhase::Mask) {
        std::vector<CoverGrid::Part>& parts = s_->parts;
        slot->cover.Parts(quad.uv, parts);
        for (const CoverGrid::Part& part : parts)
            DrawQuadPart(quad, part.uv, part.solid ? BlendMode::Opaque : BlendMode::Alpha);
        return;
    }
    const Rect& shown = slot->shown;
    const float u0 = quad.uv.x, u1 = quad.uv.x + quad.uv.width;
    const float v0 = quad.uv.y, v1 = quad.uv.y + quad.uv.height;
    const float su0 = std::max(u0, shown.x), su1 = std::min(u1, shown.x + shown.width);
    const float sv0 = std::max(v0, shown.y), sv1 = std::min(v1, shown.y + shown.height);
    if (su1 <= su0 || sv1 <= sv0) return;  // nothing of it shows
    if (su0 == u0 && su1 == u1 && sv0 == v0 && sv1 == v1) {
        RenderDevice::DrawQuad(quad);
        return;
    }
    DrawQuadPart(quad, {su0, sv0, su1 - su0, sv1 - sv0}, quad.blend);
}

void GlRenderDevice::DrawQuadPart(const QuadDraw& quad, const Rect& part, BlendMode blend) {
    // The kept fractions of the uv range, placed in the quad's own rectangle: u runs left to right
    // (right to left flipped), v from the top edge down (from the bottom flipped).
    const float a = (part.x - quad.uv.x) / quad.uv.width, b = (part.x + part.width - quad.uv.x) / quad.uv.width;
    const float c = (part.y - quad.uv.y) / quad.uv.height, d = (part.y + part.height - quad.uv.y) / quad.uv.height;
    const float left = -quad.pivot.x * quad.size.x, bottom = -quad.pivot.y * quad.size.y;
    const float w = quad.size.x, h = quad.size.y;
    const float xl = quad.flipX ? left + (1 - b) * w : left + a * w;
    const float xr = quad.flipX ? left + (1 - a) * w : left + b * w;
    const float yb = quad.flipY ? bottom + c * h : bottom + (1 - d) * h;
    const float yt = quad.flipY ? bottom + d * h : bottom + (1 - c) * h;
    QuadDraw cut = quad;
    cut.uv = part;
    cut.blend = blend;
    cut.size = {xr - xl, yt - yb};
    if (!(cut.size.x > 0) || !(cut.size.y > 0)) return;
    cut.pivot = {-xl / cut.size.x, -yb / cut.size.y};
    RenderDevice::DrawQuad(cut);
}

// ---- masks ----

void GlRenderDevice::ClearStencilInMaskBounds() {
    State& s = *s_;
    const Surface surface = s.Current(*this);
    GLint box[4];
    if (!surface.maskFramebuffer || !ScissorBox(surface, s.maskBox, box)) return;
    GlApi& gl = s.gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, surface.maskFramebuffer);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(box[0], box[1], box[2], box[3]);
    gl.StencilMask(0xFF);
    gl.ClearStencil(0);
    gl.Clear(GL_STENCIL_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
}

void GlRenderDevice::BeginMask(float alphaCutoff) {
    State& s = *s_;
    if (!s.ready || !s.inFrame) return;
    if (s.maskPhase != State::MaskPhase::None) {
        if (!s.warnedMaskOrder) s.log->Error("Masks do not nest; the inner mask is drawn as its own group");
        s.warnedMaskOrder = true;
        EndMask();
    }
    Flush();
    // A target gets its stencil at its first mask.
    if (GlSlot* slot = s.Find(s.target); slot && slot->target && !slot->stencil) {
        slot->maskFramebuffer = MaskFramebuffer(s.gl, slot->framebuffer, slot->texture, slot->width, slot->height,
                                                s.separateStencil, slot->stencil);
        if (slot->stencil) {
            s.gl.StencilMask(0xFF);
            s.gl.ClearStencil(0);
            s.gl.Clear(GL_STENCIL_BUFFER_BIT);
        }
        BindSurface();
    }
    // Outside a group the stencil is clear everywhere, so a mask only marks where it covers.
    s.maskPhase = State::MaskPhase::Mask;
    s.maskCutoff = math::Clamp01(alphaCutoff);
    s.maskBox.Reset();
}

void GlRenderDevice::BeginMaskedContent(MaskVisibility visibility) {
    State& s = *s_;
    if (s.maskPhase != State::MaskPhase::Mask) {
        if (!s.warnedMaskOrder)
            s.log->Error("BeginMaskedContent without BeginMask; the group is drawn unmasked");
        s.warnedMaskOrder = true;
        return;
    }
    Flush();
    s.maskPhase = State::MaskPhase::Content;
    s.maskVisibility = visibility;
}

void GlRenderDevice::EndMask() {
    State& s = *s_;
    if (s.maskPhase == State::MaskPhase::None) return;
    const bool hadContent = s.maskPhase == State::MaskPhase::Content;
    Flush();
    if (hadContent) stats_.maskGroups++;
    // Back to a clear stencil for the next group: only the mask's box was marked.
    ClearStencilInMaskBounds();
    s.maskPhase = State::MaskPhase::None;
    BindSurface();
}

}  // namespace engine
