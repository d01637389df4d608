/*
 * Turns a parsed JSON tree into a read-only SkeletonData, then answers name lookups and timeline
 * samples on it. ParseText builds the tree and hands it to Parse, which drives one SkeletonReader
 * through parts, draw order, skins and animations. Parts have to come first: the later sections
 * refer to them by name and are stored as indices into the finished list. A reader step reports
 * its own error and returns false for a piece to be dropped, so the loops carry on with the next
 * one. Null is left for text that does not parse, a top level that is not an object, or no usable
 * part.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

namespace engine {

namespace {

// Reads a skeleton file a piece at a time: each error names the file and the place, and only the
// broken piece is skipped.
class SkeletonReader {
public:
    using Part = SkeletonData::Part;
    using Property = SkeletonData::Property;
    using Key = SkeletonData::Key;
    using Timeline = SkeletonData::Timeline;
    using EventKey = SkeletonData::EventKey;
    using Animation = SkeletonData::Animation;
    using Skin = SkeletonData::Skin;

    // Keeps references to both arguments, so the reader must not outlive them; Parse holds it as a
    // local for a single call.
    SkeletonReader(const std::string& source, Log& log) : source_(source), log_(log) {}

    // Logs and counts, but neither throws nor stops the parse. The caller must itself return or
    // continue to drop the broken piece.
    void Error(const std::string& place, const std::string& message) {
        log_.Error(source_ + ": " + place + ": " + message);
        ++errors;
    }

    // On failure `out` is left as it was, so an optional field keeps the default its struct was
    // built with. Callers test IsValid() first where a field may be missing; a required one is
    // passed straight in and reported here.
    bool Number(const DataNode& n, const std::string& place, float& out) {
        if (!n.IsNumber() || !std::isfinite(n.AsDouble())) {
            Error(place, std::string("expected a number, found ") + n.TypeName());
            return false;
        }
        out = static_cast<float>(n.AsDouble());
        return true;
    }

    // [x, y]; with allowScalar a single number stands for both.
    bool Pair(const DataNode& n, const std::string& place, Vec2& out, bool allowScalar = false) {
        // Goes through Number so that a single value gets the same finite check; with allowScalar,
        // 2 becomes {2, 2}.
        if (allowScalar && n.IsNumber()) {
            float v = 0;
            if (!Number(n, place, v)) return false;
            out = {v, v};
            return true;
        }
        // Exactly two numbers: [1, 2, 3] is refused rather than cut short.
        if (!n.IsArray() || n.Size() != 2 || !n[0].IsNumber() || !n[1].IsNumber()) {
            Error(place, std::string("expected [x, y], found ") + (n.IsValid() ? n.Excerpt() : "nothing"));
            return false;
        }
        out = {static_cast<float>(n[0].AsDouble()), static_cast<float>(n[1].AsDouble())};
        // Tested after the narrowing to float, so a double such as 1e300, finite in the file but
        // infinite as a float, is reported as well.
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) {
            Error(place, "expected finite numbers");
            return false;
        }
        return true;
    }

    // An empty string passes, because it has a meaning for pictures. ReadPart makes its own test
    // where a name must not be empty.
    bool String(const DataNode& n, const std::string& place, std::string& out) {
        if (!n.IsString()) {
            Error(place, std::string("expected a string, found ") + n.TypeName());
            return false;
        }
        out = n.AsString();
        return true;
    }

    bool Colour(const DataNode& n, const std::string& place, Color& out) {
        // A string that is not a valid hex colour falls through to the error at the end, since it
        // cannot be an array either.
        if (n.IsString() && Color::FromHex(n.AsString().c_str(), out)) return true;
        if (n.IsArray() && (n.Size() == 3 || n.Size() == 4)) {
            // Starts as ones so that three numbers give an opaque colour: [1, 0, 0] becomes {1, 0,
            // 0, 1}.
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < n.Size(); ++i) {
                // Error returns nothing; the comma expression makes the whole statement return
                // false.
                if (!n[i].IsNumber()) return Error(place, "expected numbers in the colour"), false;
                v[i] = static_cast<float>(n[i].AsDouble());
            }
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
        Error(place, "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]), found " +
                         (n.IsValid() ? n.Excerpt() : std::string("nothing")));
        return false;
    }

    static std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

    // Returns the first match or -1, the same value Part::parent uses for "none". ReadPart refuses
    // duplicate names, so among parsed parts there is at most one match. It is a linear search,
    // and static so that SkeletonData::FindPart can share it.
    static int IndexOfPart(const std::vector<Part>& parts, std::string_view name) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // The steps of Parse, in the file's order.

    // One entry of "parts"; false when it is skipped. Earlier parts name the parent.
    bool ReadPart(const DataNode& p, std::string place, const std::vector<Part>& earlier, Part& part) {
        // A field missing from this list is reported but does not cost the part; a new field must
        // be added here as well as read below.
        static const char* const partKeys[] = {"name",    "parent", "position", "rotation", "scale",
                                               "picture", "size",   "pivot",    "color"};
        if (!p.IsObject()) {
            Error(place, "expected an object");
            return false;
        }
        // The name is settled before anything else because the duplicate check and the later error
        // places need it. String has already reported a name of the wrong type, so the inner test
        // speaks up only for a string that is empty.
        if (!String(p.Get("name"), place + ".name", part.name) || part.name.empty()) {
            if (part.name.empty() && p.Get("name").IsString()) Error(place + ".name", "is empty");
            return false;
        }
        // `place` is taken by value so it can grow here: parts[2] becomes parts[2] ("face") in the
        // errors that follow.
        place += " (" + Quoted(part.name) + ")";
        if (IndexOfPart(earlier, part.name) >= 0) {
            Error(place + ".name", "a part of this name is listed earlier");
            return false;
        }
        for (const std::string& key : p.Keys())
            if (std::find_if(std::begin(partKeys), std::end(partKeys),
                             [&](const char* k) { return key == k; }) == std::end(partKeys))
                Error(place + "." + key, "unknown field");
        // An explicit null counts as no parent, the same as leaving the field out.
        if (DataNode n = p.Get("parent"); n.IsValid() && !n.IsNull()) {
            std::string parentName;
            if (String(n, place + ".parent", parentName)) {
                // Only parts already accepted are searched, so a parent's index is smaller than
                // its child's. That rules out cycles and lets one forward pass meet parents before
                // children. A part naming itself, a later part or a skipped one is reported and
                // stays in the list with parent -1.
                part.parent = IndexOfPart(earlier, parentName);
                if (part.parent < 0)
                    Error(place + ".parent", "no part " + Quoted(parentName) + " listed before this one");
            }
        }
        // The results of these optional reads are ignored on purpose: a bad field is reported, yet
        // the part itself is still accepted.
        if (DataNode n = p.Get("position"); n.IsValid()) Pair(n, place + ".position", part.position);
        if (DataNode n = p.Get("rotation"); n.IsValid()) Number(n, place + ".rotation", part.rotation);
        if (DataNode n = p.Get("scale"); n.IsValid()) Pair(n, place + ".scale", part.scale, true);
        if (DataNode n = p.Get("picture"); n.IsValid() && !n.IsNull())
            String(n, place + ".picture", part.picture);
        if (DataNode n = p.Get("size"); n.IsValid()) {
            // The sign is looked at only when the pair was read. Going back to {0, 0} means "the
            // picture's own size", not an invisible part.
            if (Pair(n, place + ".size", part.size) && (part.size.x < 0 || part.size.y < 0)) {
                Error(place + ".size", "must not be negative");
                part.size = {0, 0};
            }
        }
        // hasPivot becomes true only if the pair was read, so a broken pivot falls back to the
        // picture's own.
        if (DataNode n = p.Get("pivot"); n.IsValid()) part.hasPivot = Pair(n, place + ".pivot", part.pivot);
        if (DataNode n = p.Get("color"); n.IsValid()) Colour(n, place + ".color", part.color);
        return true;
    }

    // The usable parts; empty (with an error) when there are none.
    std::vector<Part> ReadParts(const DataNode& parts) {
        std::vector<Part> out;
        if (!parts.IsArray() || parts.Size() == 0) {
            Error("parts", "expected a list of at least one part");
            return out;
        }
        // Errors use the position in the file, while part indices count accepted parts only: if
        // parts[1] is skipped, the file's parts[2] gets index 1. Everything later must go through
        // the name and not the file position.
        for (size_t i = 0; i < parts.Size(); ++i) {
            Part part;
            // The growing result doubles as the list of earlier parts, which is how the
            // parents-first rule and unique names are enforced.
            if (ReadPart(parts[i], "parts[" + std::to_string(i) + "]", out, part))
                out.push_back(std::move(part));
        }
        if (out.empty()) Error("parts", "no usable part");
        return out;
    }

    // Every part once, back to front: the listed ones first, then (rather than vanishing) the ones
    // the list leaves out, in part order.
    std::vector<int> ReadDrawOrder(const DataNode& order, const std::vector<Part>& parts) {
        // The result is a permutation of 0 to parts.size() - 1. With the parts root, body, face
        // and the list ["face"], it is [2, 0, 1].
        std::vector<int> out;
        // No early return: a missing or mistyped list skips the loop, and the fill below then
        // gives plain part order.
        if (order.IsValid() && !order.IsArray()) Error("drawOrder", "expected a list of part names");
        for (size_t i = 0; order.IsArray() && i < order.Size(); ++i) {
            std::string name, place = "drawOrder[" + std::to_string(i) + "]";
            if (!String(order[i], place, name)) continue;
            int index = IndexOfPart(parts, name);
            if (index < 0)
                Error(place, "no part " + Quoted(name));
            else if (std::find(out.begin(), out.end(), index) != out.end())
                Error(place, "part " + Quoted(name) + " is listed twice");
            else
                out.push_back(index);
        }
        // Adds every index not placed yet, including those whose entry above was refused.
        for (size_t i = 0; i < parts.size(); ++i)
            if (std::find(out.begin(), out.end(), static_cast<int>(i)) == out.end())
                out.push_back(static_cast<int>(i));
        return out;
    }

    // "default" first, then the named skins in the file's order.
    std::vector<Skin> ReadSkins(const DataNode& skins, const std::vector<Part>& parts) {
        // The default skin exists before the file is looked at, so it is there even when "skins"
        // is missing or malformed.
        std::vector<Skin> out{Skin{"default", {}}};
        if (!skins.IsValid()) return out;
        if (!skins.IsObject()) {
            Error("skins", "expected an object of skins by name");
            return out;
        }
        for (const std::string& skinName : skins.Keys()) {
            std::string place = "skins." + skinName;
            DataNode s = skins.Get(skinName);
            if (!s.IsObject()) {
                Error(place, "expected an object of pictures by part name");
                continue;
            }
            // A "default" entry in the file fills the first skin instead of adding a second of
            // that name. The pointer is fetched anew for each skin because push_back may move the
            // elements.
            Skin* skin = skinName == "default" ? &out.front() : nullptr;
            if (!skin) {
                out.push_back(Skin{skinName, {}});
                skin = &out.back();
            }
            for (const std::string& partName : s.Keys()) {
                int index = IndexOfPart(parts, partName);
                std::string picture;
                // Each picture stands or falls alone; a skin with no usable entry is still kept,
                // so its name can be found.
                if (index < 0)
                    Error(place + "." + partName, "no part " + Quoted(partName));
                else if (String(s.Get(partName), place + "." + partName, picture))
                    skin->pictures.emplace_back(index, std::move(picture));
            }
        }
        return out;
    }

    // Exact, case-sensitive match; `out` is untouched when the name is unknown.
    static bool PropertyNamed(const std::string& name, Property& out) {
        if (name == "position")
            out = Property::POSITION;
        else if (name == "rotation")
            out = Property::ROTATION;
        else if (name == "scale")
            out = Property::SCALE;
        else if (name == "alpha")
            out = Property::ALPHA;
        else
            return false;
        return true;
    }

    // One {"time", "value", "curve"} of a timeline; false when it is skipped.
    bool ReadKey(const DataNode& kn, const std::string& place, Property property, Key& key) {
        if (!kn.IsObject()) {
            Error(place, "expected {\"time\": t, \"value\": v}");
            return false;
        }
        // Time and value are both required: a key without either cannot be placed or sampled, so
        // it is dropped.
        if (!Number(kn.Get("time"), place + ".time", key.time)) return false;
        if (key.time < 0) {
            Error(place + ".time", "must not be negative");
            return false;
        }
        DataNode v = kn.Get("value");
        bool ok = true;
        // The property decides the shape: position needs [x, y], scale also takes one number, and
        // rotation and alpha go into x with y left at its default.
        if (property == Property::POSITION)
            ok = Pair(v, place + ".value", key.value);
        else if (property == Property::SCALE)
            ok = Pair(v, place + ".value", key.value, true);
        else
            ok = Number(v, place + ".value", key.value.x);
        if (!ok) return false;
        // A bad curve does not cost the key; it stays linear because `stepped` is false by
        // default.
        if (DataNode c = kn.Get("curve"); c.IsValid()) {
            std::string curve;
            if (String(c, place + ".curve", curve)) {
                if (curve == "stepped")
                    key.stepped = true;
                else if (curve != "linear")
                    Error(place + ".curve", "expected \"linear\" or \"stepped\"");
            }
        }
        return true;
    }

    // The keys of one property of one part, by time; false when none is usable.
    bool ReadTimeline(const DataNode& keys, const std::string& place, Timeline& tl) {
        if (!keys.IsArray() || keys.Size() == 0) {
            Error(place, "expected a list of keys");
            return false;
        }
        for (size_t k = 0; k < keys.Size(); ++k) {
            Key key;
            if (ReadKey(keys[k], place + "[" + std::to_string(k) + "]", tl.property, key))
                tl.keys.push_back(key);
        }
        // Stable, so keys at the same time keep the file's order, which allows a jump. With two
        // keys at 0.4 between others, Sample runs towards the first and from 0.4 on starts at the
        // second. The order is well defined because Number lets no NaN through.
        std::stable_sort(tl.keys.begin(), tl.keys.end(),
                         [](const Key& x, const Key& y) { return x.time < y.time; });
        // Callers rely on a kept timeline having a key: LastKeyTime takes keys.back() without a
        // check.
        return !tl.keys.empty();
    }

    // An animation's "parts": the timelines of each part by property.
    void ReadTimelines(const DataNode& partsNode, const std::string& place, const std::vector<Part>& parts,
                       Animation& anim) {
        if (!partsNode.IsValid()) return;
        if (!partsNode.IsObject()) {
            Error(place, "expected an object of timelines by part name");
            return;
        }
        for (const std::string& partName : partsNode.Keys()) {
            std::string partPlace = place + "." + partName;
            int index = IndexOfPart(parts, partName);
            if (index < 0) {
                Error(partPlace, "no part " + Quoted(partName));
                continue;
            }
            DataNode props = partsNode.Get(partName);
            if (!props.IsObject()) {
                Error(partPlace, "expected an object of keys by property");
                continue;
            }
            for (const std::string& propName : props.Keys()) {
                std::string propPlace = partPlace + "." + propName;
                Timeline tl;
                // Part and property are set before ReadTimeline, which hands the property on to
                // ReadKey to choose the shape of the values.
                tl.part = index;
                if (!PropertyNamed(propName, tl.property)) {
                    Error(propPlace, "unknown property (expected position, rotation, scale, alpha)");
                    continue;
                }
                // A property with no usable key leaves no timeline at all, rather than an empty
                // one.
                if (ReadTimeline(props.Get(propName), propPlace, tl)) anim.timelines.push_back(std::move(tl));
            }
        }
    }

    // An animation's "events", by time.
    void ReadEvents(const DataNode& events, const std::string& place, Animation& anim) {
        if (!events.IsValid()) return;
        // A wrong type is only reported here; the loop condition then skips the entries and the
        // sort works on an empty list.
        if (!events.IsArray()) Error(place, "expected a list of {\"time\", \"name\"}");
        for (size_t i = 0; events.IsArray() && i < events.Size(); ++i) {
            std::string evPlace = place + "[" + std::to_string(i) + "]";
            EventKey ev;
            DataNode en = events[i];
            if (!en.IsObject()) {
                Error(evPlace, "expected {\"time\": t, \"name\": n}");
                continue;
            }
            if (!Number(en.Get("time"), evPlace + ".time", ev.time)) continue;
            if (ev.time < 0) {
                Error(evPlace + ".time", "must not be negative");
                continue;
            }
            if (!String(en.Get("name"), evPlace + ".name", ev.name)) continue;
            anim.events.push_back(std::move(ev));
        }
        // Stable, so events at the same moment stay in the order the file lists them.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    }

    // The time of the animation's last key or event, or 0.
    static float LastKeyTime(const Animation& anim) {
        // Needs the timelines sorted and not empty, so it runs after ReadTimelines. Starting from
        // 0 covers an animation without keys or events.
        float last = 0;
        for (const Timeline& tl : anim.timelines) last = std::max(last, tl.keys.back().time);
        for (const EventKey& ev : anim.events) last = std::max(last, ev.time);
        return last;
    }

    // One entry of "animations"; false when it is skipped.
    bool ReadAnimation(const DataNode& a, const std::string& place, const std::vector<Part>& parts,
                       Animation& anim) {
        if (!a.IsObject()) {
            Error(place, "expected an object");
            return false;
        }
        for (const std::string& key : a.Keys())
            if (key != "duration" && key != "parts" && key != "events")
                Error(place + "." + key, "unknown entry (expected duration, parts, events)");
        ReadTimelines(a.Get("parts"), place + ".parts", parts, anim);
        ReadEvents(a.Get("events"), place + ".events", anim);
        // Taken after both lists are read; it stays in force if the file gives no duration or an
        // unusable one.
        anim.duration = LastKeyTime(anim);
        // An explicit duration wins even when it is shorter than the content: 0.8 stays 0.8 with a
        // last key at 1.0. Zero is accepted.
        if (DataNode d = a.Get("duration"); d.IsValid()) {
            float duration = 0;
            if (Number(d, place + ".duration", duration)) {
                if (duration < 0)
                    Error(place + ".duration", "must not be negative");
                else
                    anim.duration = duration;
            }
        }
        // Broken timelines or events do not fail the animation; even an empty object counts, with
        // a duration of 0.
        return true;
    }

    // A missing section is no error, as a skeleton may be still; the result is then empty.
    std::vector<Animation> ReadAnimations(const DataNode& animations, const std::vector<Part>& parts) {
        std::vector<Animation> out;
        if (!animations.IsValid()) return out;
        if (!animations.IsObject()) {
            Error("animations", "expected an object of animations by name");
            return out;
        }
        for (const std::string& name : animations.Keys()) {
            Animation anim;
            anim.name = name;
            if (ReadAnimation(animations.Get(name), "animations." + name, parts, anim))
                out.push_back(std::move(anim));
        }
        return out;
    }

    int errors = 0;

private:
    const std::string& source_;
    Log& log_;
};

}  // namespace

Vec2 SkeletonData::Timeline::Sample(float time) const {
    if (keys.empty()) return property == Property::SCALE ? Vec2{1, 1} : Vec2{};
    // These two lines hold the end values and also set up the search: any finite time that passes
    // them lies strictly between the first and last key, so `next` is neither begin() nor end().
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after the time; keys are few, but a long timeline should not cost more per frame.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // A stepped key holds until the next one. The time test keeps the division below from ever
    // having a zero span.
    if (a.stepped || b.time <= a.time) return a.value;
    // With keys 0 at time 0 and 360 at 0.8, time 0.2 gives f = 0.25 and so 90.
    float f = (time - a.time) / (b.time - a.time);
    return Vec2::Lerp(a.value, b.value, f);
}

// Returns -1 when no part has the name, so test the result before indexing parts().
int SkeletonData::FindPart(std::string_view name) const {
    return SkeletonReader::IndexOfPart(parts_, name);
}

// The pointer refers into this object's own list: keep the SkeletonData alive while using it, and
// expect null for an unknown name.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Same terms as FindAnimation: null if unknown, otherwise valid as long as this object lives.
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// Adds only the text step to Parse. The document is a local and goes when this returns, which is
// fine because the result keeps its own strings and numbers and no nodes.
std::shared_ptr<const SkeletonData> SkeletonData::ParseText(const std::string& json,
                                                            const std::string& source, Log& log) {
    std::string error;
    auto doc = JsonDocument::Parse(json, source, &error);
    if (!doc) {
        log.Error(error);
        return nullptr;
    }
    return Parse(DataNode::Root(*doc), source, log);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const DataNode& root, const std::string& source,
                                                        Log& log) {
    SkeletonReader r(source, log);
    if (!root.IsObject()) {
        r.Error("top level", std::string("expected an object, found ") + root.TypeName());
        return nullptr;
    }
    // Unknown entries are reported, and the known ones are still read.
    for (const std::string& key : root.Keys())
        if (key != "parts" && key != "drawOrder" && key != "skins" && key != "animations")
            r.Error(SkeletonReader::Quoted(key),
                    "unknown entry (expected parts, drawOrder, skins, animations)");

    auto data = std::make_shared<SkeletonData>();
    data->source_ = source;
    data->parts_ = r.ReadParts(root.Get("parts"));
    // ReadParts has already logged the reason. Without parts every later name would fail, so
    // stopping here avoids a flood of follow-on errors.
    if (data->parts_.empty()) return nullptr;
    // From here on each step resolves names against the finished parts_; changing that list
    // afterwards would invalidate the stored indices.
    data->drawOrder_ = r.ReadDrawOrder(root.Get("drawOrder"), data->parts_);
    data->skins_ = r.ReadSkins(root.Get("skins"), data->parts_);
    data->animations_ = r.ReadAnimations(root.Get("animations"), data->parts_);
    return data;
}

}  // namespace engine
