/*
 * Turns a JSON clip description into a VideoClip and works out an element's alpha and scale at a
 * given time. Load reads the file and Parse walks it with a ClipReader, whose methods return false
 * at the first problem and leave its text in error, so parsing stops there. Unknown keys are
 * errors too. AlphaAt and ScaleAt share Evaluate, which relies on the time order that Keys
 * enforces.
 */
#include "engine/media/VideoClip.h"

#include <cmath>

#include "engine/data/DataNode.h"

namespace engine {

namespace {

// Reads one clip, remembering the first problem and where it is.
struct ClipReader {
    std::string error;

    // Returns false so that callers can write "return Fail(...)". The place is empty for the
    // clip's own fields; with one, a message reads: elements[2].keys[0]: "t" must be a number.
    // Parse puts the file name in front.
    bool Fail(const std::string& place, const std::string& message) {
        error = (place.empty() ? "" : place + ": ") + message;
        return false;
    }

    // A missing key is no error: out keeps the value it had, which is how defaults survive.
    // Callers that require a number check for it first, as Keys does for "t" and Parse for
    // "duration".
    bool Number(const DataNode& n, const std::string& place, const char* key, float& out) {
        DataNode v = n.Get(key);
        if (!v.IsValid()) return true;
        if (!v.IsNumber() || !std::isfinite(v.AsDouble()))
            return Fail(place, std::string("\"") + key + "\" must be a number");
        out = static_cast<float>(v.AsDouble());
        return true;
    }

    // Missing leaves out unchanged, as in Number; a list of any length but two is refused.
    bool Pair(const DataNode& n, const std::string& place, const char* key, Vec2& out) {
        DataNode v = n.Get(key);
        if (!v.IsValid()) return true;
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
            return Fail(place, std::string("\"") + key + "\" must be [x, y]");
        out = {static_cast<float>(v[0].AsDouble()), static_cast<float>(v[1].AsDouble())};
        return true;
    }

    bool Colour(const DataNode& n, const std::string& place, const char* key, Color& out) {
        DataNode v = n.Get(key);
        if (!v.IsValid()) return true;
        if (!v.IsString() || !Color::FromHex(v.AsString().c_str(), out))
            return Fail(place, std::string("\"") + key + "\" must be a colour, \"#rrggbb\" or \"#rrggbbaa\"");
        return true;
    }

    // Appends the keys to el in file order. No "keys" at all is fine and leaves the element's
    // alpha and scale at 1.
    bool Keys(const DataNode& n, const std::string& place, VideoClip::Element& el) {
        DataNode keys = n.Get("keys");
        if (!keys.IsValid()) return true;
        if (!keys.IsArray()) return Fail(place, "\"keys\" must be a list");
        // Lets the first key have any time, even a negative one.
        float previous = -INFINITY;
        for (size_t i = 0; i < keys.Size(); ++i) {
            DataNode k = keys[i];
            std::string kp = place + ".keys[" + std::to_string(i) + "]";
            if (!k.IsObject()) return Fail(kp, "a key is an object, {\"t\": 0, \"alpha\": 1}");
            VideoClip::Key key;
            if (!k.Get("t").IsNumber()) return Fail(kp, "\"t\" must be a number");
            if (!Number(k, kp, "t", key.t)) return false;
            // Equal times pass, which allows a jump: with alpha 0 and then alpha 1 both at t = 2,
            // Evaluate gives 1 from t = 2 on.
            if (key.t < previous) return Fail(kp, "keys must be in time order");
            previous = key.t;
            float v = 0;
            // Alpha and scale are set only when named, so a key that gives just one of them leaves
            // the other's curve alone.
            if (k.Has("alpha")) {
                if (!Number(k, kp, "alpha", v)) return false;
                key.alpha = v;
            }
            if (k.Has("scale")) {
                if (!Number(k, kp, "scale", v)) return false;
                key.scale = v;
            }
            if (k.Has("ease")) {
                // The ease shapes the stretch that ends at this key, not the one that starts here.
                DataNode e = k.Get("ease");
                if (!e.IsString() || !EaseFromName(e.AsString().c_str(), key.ease))
                    return Fail(kp, "unknown ease " + e.Excerpt());
            }
            for (const std::string& name : k.Keys())
                if (name != "t" && name != "alpha" && name != "scale" && name != "ease")
                    return Fail(kp, "unknown key \"" + name + "\"");
            el.keys.push_back(key);
        }
        return true;
    }

    // The fields read before the type-specific blocks are accepted for every type, but limits on
    // them apply only where a type needs them: height for text, size for images.
    bool Element(const DataNode& n, const std::string& place, VideoClip::Element& el) {
        using T = VideoClip::Element::Type;
        if (!n.IsObject()) return Fail(place, "an element is an object, {\"type\": \"text\", ...}");
        DataNode type = n.Get("type");
        std::string t = type.AsString();
        if (t == "rect")
            el.type = T::RECT;
        else if (t == "ellipse")
            el.type = T::ELLIPSE;
        else if (t == "text")
            el.type = T::TEXT;
        else if (t == "image")
            el.type = T::IMAGE;
        else
            return Fail(place, "\"type\" must be \"rect\", \"ellipse\", \"text\" or \"image\"");
        if (!Pair(n, place, "position", el.position) || !Pair(n, place, "size", el.size) ||
            !Number(n, place, "height", el.height) || !Colour(n, place, "color", el.color) ||
            !Keys(n, place, el))
            return false;
        if (el.type == T::TEXT) {
            DataNode text = n.Get("text");
            if (!text.IsString() || text.AsString().empty())
                return Fail(place, "a text element needs \"text\"");
            el.text = text.AsString();
            if (n.Has("font")) {
                if (!n.Get("font").IsString()) return Fail(place, "\"font\" must be a string");
                el.font = n.Get("font").AsString();
            }
            if (n.Has("bold")) {
                if (!n.Get("bold").IsBool()) return Fail(place, "\"bold\" must be true or false");
                el.bold = n.Get("bold").AsBool();
            }
            // Tests the final value, so a text element without "height" is judged by the default.
            if (el.height <= 0) return Fail(place, "\"height\" must be above 0");
        }
        if (el.type == T::IMAGE) {
            DataNode sprite = n.Get("sprite");
            if (!sprite.IsString() || sprite.AsString().empty())
                return Fail(place, "an image element needs \"sprite\"");
            el.sprite = sprite.AsString();
            if (el.size.x <= 0 || el.size.y <= 0) return Fail(place, "\"size\" must be above 0");
        }
        // One list serves all types: a rect with "font" passes, and the font is not read.
        for (const std::string& name : n.Keys())
            if (name != "type" && name != "position" && name != "size" && name != "text" &&
                name != "height" && name != "font" && name != "bold" && name != "color" && name != "keys" &&
                name != "sprite")
                return Fail(place, "unknown key \"" + name + "\"");
        return true;
    }
};

// Follows the keys that set a value; 1 when none does.
template <class Get>
float Evaluate(const std::vector<VideoClip::Key>& keys, float t, Get get) {
    // The latest key at or before t that sets this value; null while t is still ahead of the first
    // such key.
    const VideoClip::Key* before = nullptr;
    for (const auto& k : keys) {
        // Keys that leave this value out are skipped, so the curve runs straight across them.
        if (!get(k)) continue;
        if (k.t > t) {
            // Before the first key its value already holds.
            if (!before) return *get(k);
            float span = k.t - before->t;
            // Here before->t <= t < k.t. With alpha 0 at t = 1 and alpha 1 at t = 3, t = 2 gives p
            // = 0.5, and a linear ease gives alpha 0.5.
            float p = span > 0 ? (t - before->t) / span : 1.0f;
            return math::LerpUnclamped(*get(*before), *get(k), EvaluateEase(k.ease, p));
        }
        before = &k;
    }
    // Past the last key its value stays.
    return before ? *get(*before) : 1.0f;
}

}  // namespace

// The lambda hands Evaluate a pointer into the key itself, or null when the key sets no alpha.
float VideoClip::Element::AlphaAt(float t) const {
    return Evaluate(keys, t, [](const Key& k) { return k.alpha ? &*k.alpha : nullptr; });
}

float VideoClip::Element::ScaleAt(float t) const {
    return Evaluate(keys, t, [](const Key& k) { return k.scale ? &*k.scale : nullptr; });
}

// Gives the whole clip or nothing: on any problem the result is empty and error names the file,
// the place and the reason. On success error is left as it was.
std::optional<VideoClip> VideoClip::Parse(const DataNode& root, const std::string& file, std::string& error) {
    ClipReader r;
    VideoClip clip;
    clip.file = file;
    auto fail = [&]() {
        error = file + ": " + r.error;
        return std::nullopt;
    };
    if (!root.IsObject()) {
        r.error = "a clip is an object, {\"duration\": 3, \"background\": \"#2f6b3a\", \"elements\": [...]}";
        return fail();
    }
    // Number would let a missing duration through, so its presence is checked here first.
    if (!root.Get("duration").IsNumber()) {
        r.error = "\"duration\" must be a number of seconds";
        return fail();
    }
    if (!r.Number(root, "", "duration", clip.duration)) return fail();
    if (!(clip.duration > 0)) {
        r.error = "\"duration\" must be above 0";
        return fail();
    }
    if (!r.Colour(root, "", "background", clip.background)) return fail();
    // Elements are optional; a clip without them has just its duration and background. Their order
    // in the file is kept.
    DataNode elements = root.Get("elements");
    if (elements.IsValid()) {
        if (!elements.IsArray()) {
            r.error = "\"elements\" must be a list";
            return fail();
        }
        for (size_t i = 0; i < elements.Size(); ++i) {
            VideoClip::Element el;
            if (!r.Element(elements[i], "elements[" + std::to_string(i) + "]", el)) return fail();
            clip.elements.push_back(std::move(el));
        }
    }
    for (const std::string& name : root.Keys())
        if (name != "duration" && name != "background" && name != "elements") {
            r.error = "unknown key \"" + name + "\"";
            return fail();
        }
    return clip;
}

// A file that cannot be read or parsed leaves the loader's own message in error. The path also
// becomes clip.file and the start of messages from Parse.
std::optional<VideoClip> VideoClip::Load(const std::filesystem::path& file, std::string& error) {
    auto doc = JsonDocument::Load(file, &error);
    if (!doc) return std::nullopt;
    return Parse(DataNode::Root(*doc), file.string(), error);
}

}  // namespace engine
