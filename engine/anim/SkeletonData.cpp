/*
 * Turns a skeleton's JSON into parts, draw order, skins and animations, and works out timeline
 * values at a given time. ParseText reads the text and hands the root node to Parse, which reads
 * the parts first because draw order, skins and timelines all refer to parts by index. Reader
 * checks single values and logs what is wrong with its place in the file, while Parse decides
 * whether to skip the piece or keep a default. Parse also sorts the keys by time, which Sample
 * needs for its search. The result is handed out as a pointer to const, so its users can share it.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

namespace engine {

namespace {

// Checks one value at a time for Parse. A check that fails logs one error and returns false, so
// the caller can drop that piece and carry on with the next.
class Reader {
public:
    // Both arguments are held by reference and must outlive the reader. Parse makes one on its
    // stack for a single run.
    Reader(const std::string& source, Log& log) : source_(source), log_(log) {}

    void Error(const std::string& place, const std::string& message) {
        log_.Error(source_ + ": " + place + ": " + message);
        ++errors;
    }

    // On failure out is left as it was, which is how a field of a part keeps its default after a
    // bad value.
    bool Number(const DataNode& n, const std::string& place, float& out) {
        // NaN and infinity are refused along with other types: a NaN time would break the ordering
        // that the key sort and the search in Sample rely on.
        if (!n.IsNumber() || !std::isfinite(n.AsDouble())) {
            Error(place, std::string("expected a number, found ") + n.TypeName());
            return false;
        }
        out = static_cast<float>(n.AsDouble());
        return true;
    }

    // [x, y]; with allowScalar a single number stands for both.
    bool Pair(const DataNode& n, const std::string& place, Vec2& out, bool allowScalar = false) {
        // Only scale uses this: "scale": 2 gives {2, 2}. Without allowScalar a lone number falls
        // through to the [x, y] error.
        if (allowScalar && n.IsNumber()) {
            float v = 0;
            if (!Number(n, place, v)) return false;
            out = {v, v};
            return true;
        }
        if (!n.IsArray() || n.Size() != 2 || !n[0].IsNumber() || !n[1].IsNumber()) {
            Error(place, std::string("expected [x, y], found ") + (n.IsValid() ? n.Excerpt() : "nothing"));
            return false;
        }
        out = {static_cast<float>(n[0].AsDouble()), static_cast<float>(n[1].AsDouble())};
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) {
            Error(place, "expected finite numbers");
            return false;
        }
        return true;
    }

    bool String(const DataNode& n, const std::string& place, std::string& out) {
        if (!n.IsString()) {
            Error(place, std::string("expected a string, found ") + n.TypeName());
            return false;
        }
        out = n.AsString();
        return true;
    }

    // Takes a hex string or a list of three or four numbers. A string that FromHex refuses is no
    // array either, so it ends at the error at the bottom.
    bool Colour(const DataNode& n, const std::string& place, Color& out) {
        if (n.IsString() && Color::FromHex(n.AsString().c_str(), out)) return true;
        if (n.IsArray() && (n.Size() == 3 || n.Size() == 4)) {
            // Alpha starts at 1, so a list of three numbers gives an opaque colour: [1, 0, 0]
            // becomes {1, 0, 0, 1}.
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < n.Size(); ++i) {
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

    int errors = 0;

private:
    const std::string& source_;
    Log& log_;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// Finds the two keys around the time by binary search and blends them. The keys must be in time
// order, as Parse leaves them.
Vec2 SkeletonData::Timeline::Sample(float time) const {
    // Parse drops timelines without keys, so this covers those filled in some other way. Scale
    // multiplies the part's setup, hence {1, 1} as the value that changes nothing.
    if (keys.empty()) return property == Property::SCALE ? Vec2{1, 1} : Vec2{};
    // These two tests also protect the search below: past them the time lies strictly between the
    // first and last key, so a key exists on both sides of it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after the time; keys are few, but a long timeline should not cost more per frame.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // With keys at 0 and 0.4 and time 0.1, next is the key at 0.4 and this is the one at 0. Then f
    // is 0.25, and values [0, 0] and [0, 0.5] blend to [0, 0.125].
    const Key& a = *(next - 1);
    const Key& b = *next;
    // A stepped key holds until the next one. The time comparison keeps the division below from
    // ever dividing by zero.
    if (a.stepped || b.time <= a.time) return a.value;
    float f = (time - a.time) / (b.time - a.time);
    return Vec2::Lerp(a.value, b.value, f);
}

// Gives the index in parts_, or -1. While Parse is still reading parts it sees only those accepted
// so far, and the duplicate and parent checks depend on that.
int SkeletonData::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own list, so it is good only while the SkeletonData is
// alive. Null when no animation has the name.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// Text that is not valid JSON logs the parser's message and gives null. The document stays alive
// in doc until Parse has returned, as the nodes are read from it.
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

// Gives null in three cases: the top level is no object, "parts" is no list or an empty one, or
// not one part in it could be used. Other mistakes are logged and the rest still loads, so a
// result that is not null may come with errors in the log.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const DataNode& root, const std::string& source,
                                                        Log& log) {
    Reader r(source, log);
    if (!root.IsObject()) {
        r.Error("top level", std::string("expected an object, found ") + root.TypeName());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->source_ = source;

    // An unknown entry is reported but does not stop the load, so a misspelt "skin" shows up in
    // the log instead of being passed over in silence.
    for (const std::string& key : root.Keys())
        if (key != "parts" && key != "drawOrder" && key != "skins" && key != "animations")
            r.Error(Quoted(key), "unknown entry (expected parts, drawOrder, skins, animations)");

    // --- parts --------------------------------------------------------------------------------
    DataNode parts = root.Get("parts");
    if (!parts.IsArray() || parts.Size() == 0) {
        r.Error("parts", "expected a list of at least one part");
        return nullptr;
    }
    static const char* const partKeys[] = {"name",    "parent", "position", "rotation", "scale",
                                           "picture", "size",   "pivot",    "color"};
    for (size_t i = 0; i < parts.Size(); ++i) {
        DataNode p = parts[i];
        // This is the position in the file, which can differ from the index in parts_: if parts[0]
        // is skipped, parts[1] is stored at index 0. Stored indices always mean parts_.
        std::string place = "parts[" + std::to_string(i) + "]";
        if (!p.IsObject()) {
            r.Error(place, "expected an object");
            continue;
        }
        Part part;
        // A part without a usable name is dropped whole, since parents, draw order, skins and
        // timelines can refer to it by name only.
        if (!r.String(p.Get("name"), place + ".name", part.name) || part.name.empty()) {
            // String has already reported a name of the wrong type. Only the empty string still
            // needs its own error, so no name is reported twice.
            if (part.name.empty() && p.Get("name").IsString()) r.Error(place + ".name", "is empty");
            continue;
        }
        place += " (" + Quoted(part.name) + ")";
        // The first part of a name wins and later ones are dropped, which keeps a name pointing to
        // one index.
        if (data->FindPart(part.name) >= 0) {
            r.Error(place + ".name", "a part of this name is listed earlier");
            continue;
        }
        for (const std::string& key : p.Keys())
            if (std::find_if(std::begin(partKeys), std::end(partKeys),
                             [&](const char* k) { return key == k; }) == std::end(partKeys))
                r.Error(place + "." + key, "unknown field");
        // A null parent means the same as none: the part sits on the object itself.
        if (DataNode n = p.Get("parent"); n.IsValid() && !n.IsNull()) {
            std::string parentName;
            if (r.String(n, place + ".parent", parentName)) {
                // The part is not in the list yet, so it can't find itself or a later one. A
                // parent's index is therefore always lower than its child's, which rules out loops
                // and lets a single pass in index order meet parents first.
                part.parent = data->FindPart(parentName);
                // The part is kept with parent -1, so it loads as one that sits on the object
                // itself.
                if (part.parent < 0)
                    r.Error(place + ".parent", "no part " + Quoted(parentName) + " listed before this one");
            }
        }
        // The optional fields from here on are read only when present. An absent one keeps the
        // default set in Part.
        if (DataNode n = p.Get("position"); n.IsValid()) r.Pair(n, place + ".position", part.position);
        if (DataNode n = p.Get("rotation"); n.IsValid()) r.Number(n, place + ".rotation", part.rotation);
        if (DataNode n = p.Get("scale"); n.IsValid()) r.Pair(n, place + ".scale", part.scale, true);
        if (DataNode n = p.Get("picture"); n.IsValid() && !n.IsNull())
            r.String(n, place + ".picture", part.picture);
        if (DataNode n = p.Get("size"); n.IsValid()) {
            // One negative side resets both: [-1, 2] becomes {0, 0}, which stands for the
            // picture's own size.
            if (r.Pair(n, place + ".size", part.size) && (part.size.x < 0 || part.size.y < 0)) {
                r.Error(place + ".size", "must not be negative");
                part.size = {0, 0};
            }
        }
        // The flag is set only when the pair was read, so a broken pivot falls back to the
        // picture's own, just like an absent one.
        if (DataNode n = p.Get("pivot"); n.IsValid()) part.hasPivot = r.Pair(n, place + ".pivot", part.pivot);
        if (DataNode n = p.Get("color"); n.IsValid()) r.Colour(n, place + ".color", part.color);
        // Added last, once its fields are read. From here on later parts can name it as their
        // parent.
        data->parts_.push_back(std::move(part));
    }
    if (data->parts_.empty()) {
        r.Error("parts", "no usable part");
        return nullptr;
    }

    // --- draw order ---------------------------------------------------------------------------
    if (DataNode order = root.Get("drawOrder"); order.IsValid()) {
        if (!order.IsArray()) {
            r.Error("drawOrder", "expected a list of part names");
        } else {
            // A bad entry is skipped and the rest keep their order. With parts body, rays, face
            // and the list ["rays", "face"], this loop gives 1, 2 and the one below appends body:
            // 1, 2, 0. In the end each part's index is there exactly once, even if "drawOrder" was
            // no list at all.
            for (size_t i = 0; i < order.Size(); ++i) {
                std::string name, place = "drawOrder[" + std::to_string(i) + "]";
                if (!r.String(order[i], place, name)) continue;
                int index = data->FindPart(name);
                if (index < 0)
                    r.Error(place, "no part " + Quoted(name));
                else if (std::find(data->drawOrder_.begin(), data->drawOrder_.end(), index) !=
                         data->drawOrder_.end())
                    r.Error(place, "part " + Quoted(name) + " is listed twice");
                else
                    data->drawOrder_.push_back(index);
            }
        }
        // Parts with pictures that the list leaves out are drawn on top, in part order, rather
        // than vanishing.
        for (size_t i = 0; i < data->parts_.size(); ++i)
            if (std::find(data->drawOrder_.begin(), data->drawOrder_.end(), static_cast<int>(i)) ==
                data->drawOrder_.end())
                data->drawOrder_.push_back(static_cast<int>(i));
    } else {
        // Without a list the parts are drawn in the order they are stored, the first one at the
        // back.
        for (size_t i = 0; i < data->parts_.size(); ++i) data->drawOrder_.push_back(static_cast<int>(i));
    }

    // --- skins --------------------------------------------------------------------------------
    data->skins_.push_back(Skin{"default", {}});
    if (DataNode skins = root.Get("skins"); skins.IsValid()) {
        if (!skins.IsObject()) {
            r.Error("skins", "expected an object of skins by name");
        } else {
            for (const std::string& skinName : skins.Keys()) {
                std::string place = "skins." + skinName;
                DataNode s = skins.Get(skinName);
                if (!s.IsObject()) {
                    r.Error(place, "expected an object of pictures by part name");
                    continue;
                }
                // A "default" entry in the file fills the skin made above instead of adding a
                // second one of that name, which FindSkin would never reach.
                Skin* skin = skinName == "default" ? &data->skins_.front() : nullptr;
                if (!skin) {
                    data->skins_.push_back(Skin{skinName, {}});
                    // This pointer holds only until the next push_back, which may move the skins.
                    // It is fetched anew for each skin name and must not be kept across rounds of
                    // the loop.
                    skin = &data->skins_.back();
                }
                for (const std::string& partName : s.Keys()) {
                    // Pictures are stored under the part's index, so using a skin needs no search
                    // by name. An unknown part costs only its own entry, not the skin.
                    int index = data->FindPart(partName);
                    std::string picture;
                    if (index < 0)
                        r.Error(place + "." + partName, "no part " + Quoted(partName));
                    else if (r.String(s.Get(partName), place + "." + partName, picture))
                        skin->pictures.emplace_back(index, std::move(picture));
                }
            }
        }
    }

    // --- animations ---------------------------------------------------------------------------
    DataNode animations = root.Get("animations");
    // Animations are optional: a skeleton without them loads with an empty list and no error.
    if (animations.IsValid() && !animations.IsObject()) {
        r.Error("animations", "expected an object of animations by name");
    } else if (animations.IsValid()) {
        for (const std::string& animName : animations.Keys()) {
            std::string place = "animations." + animName;
            DataNode a = animations.Get(animName);
            if (!a.IsObject()) {
                r.Error(place, "expected an object");
                continue;
            }
            Animation anim;
            anim.name = animName;
            // The latest time among the accepted keys and events, used as the duration when the
            // file gives none. Keys up to 0.8 and an event at 1 give 1.
            float lastTime = 0;
            for (const std::string& key : a.Keys())
                if (key != "duration" && key != "parts" && key != "events")
                    r.Error(place + "." + key, "unknown entry (expected duration, parts, events)");

            if (DataNode partsNode = a.Get("parts"); partsNode.IsValid()) {
                if (!partsNode.IsObject())
                    r.Error(place + ".parts", "expected an object of timelines by part name");
                // If "parts" is no object the loop runs over an empty list, so the error above is
                // the only effect and the events are still read.
                for (const std::string& partName :
                     partsNode.IsObject() ? partsNode.Keys() : std::vector<std::string>{}) {
                    std::string partPlace = place + ".parts." + partName;
                    int index = data->FindPart(partName);
                    if (index < 0) {
                        r.Error(partPlace, "no part " + Quoted(partName));
                        continue;
                    }
                    DataNode props = partsNode.Get(partName);
                    if (!props.IsObject()) {
                        r.Error(partPlace, "expected an object of keys by property");
                        continue;
                    }
                    for (const std::string& propName : props.Keys()) {
                        std::string propPlace = partPlace + "." + propName;
                        // One timeline for each pair of part and property. A part keyed in
                        // position and scale thus adds two to the animation.
                        Timeline tl;
                        tl.part = index;
                        if (propName == "position")
                            tl.property = Property::POSITION;
                        else if (propName == "rotation")
                            tl.property = Property::ROTATION;
                        else if (propName == "scale")
                            tl.property = Property::SCALE;
                        else if (propName == "alpha")
                            tl.property = Property::ALPHA;
                        else {
                            r.Error(propPlace,
                                    "unknown property (expected position, rotation, scale, alpha)");
                            continue;
                        }
                        DataNode keys = props.Get(propName);
                        if (!keys.IsArray() || keys.Size() == 0) {
                            r.Error(propPlace, "expected a list of keys");
                            continue;
                        }
                        for (size_t k = 0; k < keys.Size(); ++k) {
                            std::string keyPlace = propPlace + "[" + std::to_string(k) + "]";
                            DataNode kn = keys[k];
                            if (!kn.IsObject()) {
                                r.Error(keyPlace, "expected {\"time\": t, \"value\": v}");
                                continue;
                            }
                            Key key;
                            // A key needs a time. One without a usable time is dropped, and the
                            // other keys of the timeline still count.
                            if (!r.Number(kn.Get("time"), keyPlace + ".time", key.time)) continue;
                            if (key.time < 0) {
                                r.Error(keyPlace + ".time", "must not be negative");
                                continue;
                            }
                            bool ok = true;
                            DataNode v = kn.Get("value");
                            // Position takes [x, y], scale also a single number for both axes.
                            // Rotation and alpha fill only x and leave y at its default.
                            if (tl.property == Property::POSITION)
                                ok = r.Pair(v, keyPlace + ".value", key.value);
                            else if (tl.property == Property::SCALE)
                                ok = r.Pair(v, keyPlace + ".value", key.value, true);
                            else
                                ok = r.Number(v, keyPlace + ".value", key.value.x);
                            if (!ok) continue;
                            // An unknown curve is reported but the key stays and blends in a
                            // straight line, as stepped is still false.
                            if (DataNode c = kn.Get("curve"); c.IsValid()) {
                                std::string curve;
                                if (r.String(c, keyPlace + ".curve", curve)) {
                                    if (curve == "stepped")
                                        key.stepped = true;
                                    else if (curve != "linear")
                                        r.Error(keyPlace + ".curve", "expected \"linear\" or \"stepped\"");
                                }
                            }
                            // Done only after the checks, so a dropped key can't stretch the
                            // animation.
                            lastTime = std::max(lastTime, key.time);
                            tl.keys.push_back(key);
                        }
                        // If every key was dropped the timeline goes too, so those that Parse
                        // stores have at least one key.
                        if (tl.keys.empty()) continue;
                        // The file may list keys in any order. The sort is stable so that keys of
                        // equal time keep their file order, which allows a jump: with keys at 0,
                        // 0.5, 0.5 and 1, Sample blends towards the first 0.5 key and goes on from
                        // the second.
                        std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                         [](const Key& x, const Key& y) { return x.time < y.time; });
                        anim.timelines.push_back(std::move(tl));
                    }
                }
            }

            if (DataNode events = a.Get("events"); events.IsValid()) {
                if (!events.IsArray()) r.Error(place + ".events", "expected a list of {\"time\", \"name\"}");
                for (size_t i = 0; events.IsArray() && i < events.Size(); ++i) {
                    std::string evPlace = place + ".events[" + std::to_string(i) + "]";
                    EventKey ev;
                    DataNode en = events[i];
                    if (!en.IsObject()) {
                        r.Error(evPlace, "expected {\"time\": t, \"name\": n}");
                        continue;
                    }
                    if (!r.Number(en.Get("time"), evPlace + ".time", ev.time)) continue;
                    if (ev.time < 0) {
                        r.Error(evPlace + ".time", "must not be negative");
                        continue;
                    }
                    if (!r.String(en.Get("name"), evPlace + ".name", ev.name)) continue;
                    lastTime = std::max(lastTime, ev.time);
                    anim.events.push_back(std::move(ev));
                }
                // Stable again, so events at the same time stay in the order in which the file
                // lists them.
                std::stable_sort(anim.events.begin(), anim.events.end(),
                                 [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
            }

            // A duration in the file replaces this, even one shorter than the last key: 0.5 stands
            // though keys run to 0.8. A negative or unreadable one is reported and the computed
            // time stays.
            anim.duration = lastTime;
            if (DataNode d = a.Get("duration"); d.IsValid()) {
                float duration = 0;
                if (r.Number(d, place + ".duration", duration)) {
                    if (duration < 0)
                        r.Error(place + ".duration", "must not be negative");
                    else
                        anim.duration = duration;
                }
            }
            data->animations_.push_back(std::move(anim));
        }
    }
    return data;
}

}  // namespace engine
