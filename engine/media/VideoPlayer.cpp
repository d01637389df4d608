/*
 * Runs a clip as a small state machine and paints its current frame. Play() loads the clip, or
 * reuses the one in loaded_, and sets two flags: playing_ lets Update() advance time_, and
 * showing_ lets Draw() paint. When the time runs out only playing_ drops, so Draw() goes on
 * painting the final frame; Stop() and Fail() drop both. Draw() works in screen heights under a
 * view of its own and reads alpha and scale from the keyframes at time_. Text becomes a texture by
 * way of a small SVG document, while pictures come from the sprite system.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

namespace {

// The text and the font name are pasted into SVG markup, where a raw ampersand, angle bracket or
// quote could break the document. The input is walked once, so the ampersands written here are not
// escaped again.
std::string EscapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The font size is the element's height; the picture leaves room below the baseline.
constexpr float kTextPictureHeight = 1.3f;
// Both values are fractions of the font size: at 100 pixels the picture is 130 high and the
// baseline lies 100 down, which leaves 30 pixels for descenders.
constexpr float kTextBaseline = 1.0f;

Image RasterizeText(const VideoClip::Element& el, int fontPixels, int& width, int& height, Log& log,
                    const std::string& name) {
    // Wide enough for the widest glyphs; the spare room is transparent.
    width = std::clamp(static_cast<int>(std::ceil(fontPixels * (0.8f * el.text.size() + 0.5f))), 1, 8192);
    height = std::clamp(static_cast<int>(std::ceil(fontPixels * kTextPictureHeight)), 1, 8192);
    // The letters are drawn white so that the quad's tint alone gives colour and alpha; a fade
    // needs no new texture.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\"><text x=\"" + std::to_string(width / 2) +
                      "\" y=\"" + std::to_string(static_cast<int>(fontPixels * kTextBaseline)) +
                      "\" font-family=\"" + EscapeXml(el.font) + "\" font-size=\"" +
                      std::to_string(fontPixels) + "\" font-weight=\"" + (el.bold ? "bold" : "normal") +
                      "\" text-anchor=\"middle\" fill=\"#ffffff\">" + EscapeXml(el.text) + "</text></svg>";
    return SvgRasterizer(svg, name, log).Rasterize(width, height);
}

}  // namespace

void VideoPlayer::OnStart() {
    if (playOnStart) Play();
}

void VideoPlayer::Fail(const std::string& message) {
    // The state is reset before onError is sent, so a listener may call Play() with another clip
    // and keep the state that call sets.
    playing_ = showing_ = false;
    time_ = 0;
    objectWorld().log().Error(message + " (VideoPlayer on \"" + object().path() + "\")");
    onError.Invoke(message);
}

void VideoPlayer::Play() {
    playing_ = showing_ = false;
    time_ = 0;
    if (clip.empty()) return Fail("video clip: no clip given");
    // Playing the same path again reuses the parsed clip without reading the file. A failed load
    // leaves loaded_ empty, so the next Play() tries the file again.
    if (!loaded_ || loadedPath_ != clip) {
        loaded_.reset();
        auto file = service<Resources>().Find(clip, {".json"});
        if (file.empty())
            return Fail("video clip \"" + clip + "\": no file " +
                        (service<Resources>().contentDir() / "resources" / (clip + ".json")).string());
        std::string error;
        auto parsed = VideoClip::Load(file, error);
        if (!parsed) return Fail("video clip \"" + clip + "\": " + error);
        loaded_ = std::make_shared<const VideoClip>(std::move(*parsed));
        loadedPath_ = clip;
    }
    playing_ = showing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = showing_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_ || !loaded_) return;
    time_ += objectWorld().time().unscaledDeltaTime();
    // The tolerance absorbs rounding in the summed frame times: 3.4999995 seconds already ends a
    // 3.5 second clip. Pinning time_ to the duration makes Draw() hold the exact last frame.
    if (time_ + 1e-6 >= loaded_->duration) {
        time_ = loaded_->duration;
        playing_ = false;
        onEnd.Invoke();
    }
}

// The bounds follow the main camera's view and not the object's own place, because Draw() ignores
// the object's transform.
Bounds VideoPlayer::bounds() const {
    Bounds b;
    if (Camera* camera = Camera::main(objectWorld())) {
        Rect r = camera->visibleRect();
        b.center = {r.x + r.width / 2, r.y + r.height / 2, 0};
        b.size = {r.width, r.height, 0};
    } else {
        b.size = {1e6f, 1e6f, 0};  // no camera: it covers whatever is drawn
    }
    return b;
}

void VideoPlayer::Draw(RenderDevice& device) {
    if (!showing_ || !loaded_) return;
    const int w = device.width(), h = device.height();
    if (w <= 0 || h <= 0) return;
    const VideoClip& c = *loaded_;
    const float t = static_cast<float>(time_);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);

    // Clip units: one screen height, the origin in the middle, y up.
    const Affine2 saved = device.view();
    device.SetView(Affine2::OrthoView({0, 0}, 0.5f, w, h));

    QuadDraw background;
    // The extra 0.02 lets the fill reach just past the screen edges: at 1920 by 1080 the quad is
    // about 1.80 by 1.02 for a view of 1.78 by 1.
    background.size = {aspect + 0.02f, 1.02f};
    background.tint = c.background;
    background.blend = BlendMode::Opaque;
    device.DrawQuad(background);

    for (size_t i = 0; i < c.elements.size(); ++i) {
        const VideoClip::Element& el = c.elements[i];
        float alpha = el.color.a * math::Clamp01(el.AlphaAt(t));
        float scale = el.ScaleAt(t);
        if (alpha <= 0 || scale <= 0) continue;
        Color tint = el.color;
        tint.a = alpha;
        Affine2 place = Affine2::TRS(el.position, 0, {scale, scale});
        using T = VideoClip::Element::Type;
        if (el.type == T::RECT) {
            QuadDraw q;
            q.transform = place;
            q.size = el.size;
            q.tint = tint;
            device.DrawQuad(q);
        } else if (el.type == T::ELLIPSE) {
            constexpr int kSegments = 64;
            Vertex v[kSegments + 1];
            int idx[kSegments * 3];
            // A fan of 64 triangles: vertex 0 is the centre and 1 to 64 the rim. For s = 63 the
            // last index is 64 % 64 + 1 = 1, which closes the ring.
            v[0] = {place.Apply({0, 0}), tint, {}};
            for (int s = 0; s < kSegments; ++s) {
                float a = 2 * math::Pi * static_cast<float>(s) / kSegments;
                v[s + 1] = {
                    place.Apply({std::cos(a) * el.size.x / 2, std::sin(a) * el.size.y / 2}), tint, {}};
                idx[s * 3] = 0;
                idx[s * 3 + 1] = s + 1;
                idx[s * 3 + 2] = (s + 1) % kSegments + 1;
            }
            device.DrawTriangles(v, idx);
        } else if (el.type == T::IMAGE) {
            // Rasterised at the size it is shown: el.size screen heights tall.
            RenderSystem& system = service<RenderSystem>();
            const Vec2 natural = system.sprites().Measure(el.sprite).size;  // measured, not rasterised
            if (natural.y <= 0) continue;
            bool exact = true;
            // The factor is pixels per natural unit: a height of 0.5 on a 1080 pixel screen with a
            // natural height of 2 asks for 270. The keyframed scale is left out, so animating it
            // does not ask for a new raster each frame.
            auto sprite = system.RequestSprite(el.sprite, el.size.y * static_cast<float>(h) / natural.y, exact);
            if (!sprite) continue;  // still being rasterised
            QuadDraw q;
            q.texture = system.sprites().Upload(*sprite, device);
            q.transform = place;
            q.size = el.size;
            q.tint = tint;
            device.DrawQuad(q);
        } else {
            int fontPixels = std::max(1, static_cast<int>(std::lround(el.height * static_cast<float>(h))));
            int tw = 0, th = 0;
            // The font size is part of the key, so a resized output gets freshly rasterised text
            // while later frames at the same size find the texture.
            std::string key = RenderDevice::TextureKey(c.file + "#" + std::to_string(i), fontPixels, 0);
            TextureId texture = device.FindTexture(key);
            if (!texture) {
                Image image = RasterizeText(el, fontPixels, tw, th, objectWorld().log(),
                                            c.file + " elements[" + std::to_string(i) + "]");
                texture = device.CreateTexture(key, image);
            }
            // A texture found by its key skips RasterizeText(), which would have set tw and th, so
            // the size is asked of the device in both cases.
            device.TextureSize(texture, tw, th);
            QuadDraw q;
            q.texture = texture;
            q.transform = place;
            q.size = {static_cast<float>(tw) / static_cast<float>(h),
                      static_cast<float>(th) / static_cast<float>(h)};
            // The picture's middle sits a little below the letters' middle.
            q.pivot = {0.5f, 1.0f - (kTextBaseline - 0.36f) / kTextPictureHeight};
            q.tint = tint;
            device.DrawQuad(q);
        }
    }
    device.SetView(saved);
}

}  // namespace engine
