/*
 * Plays a parsed script into a World and reports on it. BeforeFrame first advances the touches
 * already down, then runs the entries that have come due. An entry either acts at once, starts a
 * Gesture that later frames carry on through Step, or prints one line through Probe. AfterFrame
 * serves the screenshots asked for before any frame existed. The caller brackets each world step
 * with the two calls, and both finished() and quitRequested() tell it when to stop.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataNode.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"

namespace engine {

namespace {
using K = ScriptEntry::Kind;
// Frame times are sums of 1/60 in float steps: allow a little either way.
constexpr double kScriptTimeSlack = 1e-4;

std::string Vec3Json(Vec3 v) {
    return "[" + JsonNumber(v.x) + "," + JsonNumber(v.y) + "," + JsonNumber(v.z) + "]";
}
std::string Bool(bool b) {
    return b ? "true" : "false";
}

std::string Place(const Script& s, const ScriptEntry& e) {
    return s.file + ":" + std::to_string(e.line) + ": entry " + std::to_string(e.index + 1) + " (\"" +
           e.name + "\")";
}
}  // namespace

// The world and the stream are held by reference and must outlive the runner. Gestures keep
// pointers into script_.entries, so that vector must not change once the run has begun.
ScriptRunner::ScriptRunner(World& world, Script script, std::ostream& out, ScriptHooks hooks)
    : world_(world), script_(std::move(script)), out_(out), hooks_(std::move(hooks)) {}

// A quit does not count here: entries left behind it never run, so this stays false and the caller
// has to check quitRequested() as well.
bool ScriptRunner::finished() const {
    return next_ >= script_.entries.size() && gestures_.empty() && pendingShots_.empty();
}

void ScriptRunner::BeforeFrame() {
    const double now = world_.time().time();
    // Touches already down move on first, so a tap's release is not held back by new entries.
    // In one pass: a thousand taps lifted in the same frame must not shift the list a thousand times.
    std::erase_if(gestures_, [&](Gesture& g) {
        bool done = false;
        Step(g, now, done);
        return done;
    });
    // Entries are sorted by time, so the first one not yet due ends the loop. With the slack, an
    // entry at 0.5 runs when the clock reads 0.49995. A quit stops the loop at once, even for
    // later entries with the same time.
    while (!quit_ && next_ < script_.entries.size() && script_.entries[next_].at <= now + kScriptTimeSlack)
        Run(script_.entries[next_++]);
}

void ScriptRunner::AfterFrame() {
    // The list is emptied before the loop because Screenshot puts a name back into pendingShots_
    // while the frame count is still 0.
    auto shots = std::move(pendingShots_);
    pendingShots_.clear();
    for (auto& f : shots) Screenshot(f);
}

// Screen points pass through unchanged; world points lie on the plane z = 0. On false, `out` is
// left untouched and the reason has been logged.
bool ScriptRunner::ToScreen(const ScriptPoint& p, Vec2& out, const ScriptEntry& e) {
    if (!p.world) {
        out = p.value;
        return true;
    }
    Camera* camera = Camera::main(world_);
    if (!camera) {
        world_.log().Error(Place(script_, e) + ": no main camera to place the world point");
        return false;
    }
    out = camera->WorldToScreenPoint(Vec3(p.value, 0)).xy();
    return true;
}

void ScriptRunner::Run(const ScriptEntry& e) {
    InputSystem& input = world_.input();
    switch (e.kind) {
        case K::TAP:
        case K::PRESS:
        case K::DRAG:
        case K::SWIPE: {
            Vec2 screen;
            if (!ToScreen(e.from, screen, e)) return;  // logged; the touch is skipped
            // The gesture starts at the current game time, not at e.at, so holds and drags keep
            // their full length when the entry runs a little late. Its first Step comes on the
            // next BeforeFrame.
            Gesture g{e.kind, &e, input.FreeFingerId(), world_.time().time(), 0, screen, false};
            input.TouchDown(g.fingerId, screen);
            gestures_.push_back(g);
            return;
        }
        case K::SET_SETTING: {
            Settings& s = world_.settings();
            if (e.valueType == ScriptEntry::ValueType::INT)
                s.SetInt(e.key, e.intValue);
            else if (e.valueType == ScriptEntry::ValueType::FLOAT)
                s.SetFloat(e.key, e.floatValue);
            else
                s.SetString(e.key, e.stringValue);
            return;
        }
        // Nothing to do: the wait's own time is when it ends. Being an entry, it still keeps
        // finished() false until that time comes, so a trailing wait prolongs the run.
        case K::WAIT:
            return;
        case K::SCREENSHOT:
            Screenshot(e.file);
            return;
        case K::QUIT:
            quit_ = true;
            return;
        default:
            Probe(e);
    }
}

// Moves one touch on by a frame; setting `done` makes BeforeFrame drop it, so it must go with the
// TouchUp.
void ScriptRunner::Step(Gesture& g, double now, bool& done) {
    const ScriptEntry& e = *g.entry;
    InputSystem& input = world_.input();
    ++g.frames;
    switch (g.kind) {
        // A tap lifts on its first step, one frame after it went down and at the same point.
        case K::TAP:
            input.TouchUp(g.fingerId, g.lastScreen);
            done = true;
            return;
        case K::PRESS:
            if (now - g.start + kScriptTimeSlack >= e.seconds) {
                input.TouchUp(g.fingerId, g.lastScreen);
                done = true;
            }
            return;
        default: {
            // The release comes a frame after the last move: the game sees one change a frame per
            // finger, and a run that ends with the script must still deliver it.
            if (g.releasing) {
                input.TouchUp(g.fingerId, g.lastScreen);
                done = true;
                return;
            }
            // Share of the path covered: a 2 s drag begun at 1.0 has t = 0.25 at 1.5, so from
            // (0,0) to (8,4) it stands at (2,1). A length of zero goes straight to the end and
            // avoids the division.
            double t = e.seconds > 0 ? (now - g.start) / e.seconds : 1.0;
            bool last = t + kScriptTimeSlack >= 1.0;
            // The copy keeps the world or screen setting of `from` for the whole path. World
            // points are projected anew each frame, so the finger follows a moving camera.
            ScriptPoint p = e.from;
            p.value = last ? e.to.value : Vec2::Lerp(e.from.value, e.to.value, static_cast<float>(t));
            Vec2 screen;
            // A camera gone mid-drag (a scene change) leaves the finger where it was.
            if (ToScreen(p, screen, e)) g.lastScreen = screen;
            input.TouchMove(g.fingerId, g.lastScreen);
            g.releasing = last;
        }
    }
}

void ScriptRunner::Screenshot(const std::string& file) {
    // Before the first frame there is nothing to save yet: wait for it.
    if (world_.time().frameCount() == 0) {
        pendingShots_.push_back(file);
        return;
    }
    // Counted as a failure rather than kept waiting, since a pending shot would hold finished() at
    // false.
    if (!hooks_.screenshot) {
        world_.log().Error("cannot save screenshot " + file + ": nothing is drawn in this run");
        ++failedScreenshots_;
        return;
    }
    if (!hooks_.screenshot(file)) ++failedScreenshots_;
}

// `rest` is pasted in as it is, so it must be valid JSON members starting with a comma. "at" is
// the entry's scripted time, not the world's clock. The flush lets a reader on a pipe see each
// line as it is printed.
void ScriptRunner::Print(const ScriptEntry& e, const std::string& rest) {
    out_ << "{\"at\":" << JsonNumber(e.at) << ",\"probe\":" << JsonQuote(e.name) << rest << "}\n";
    out_.flush();
}

// The first active match wins; the first inactive one is kept as a fallback and returned only if
// no active match turns up. Objects being destroyed are passed over.
Object* ScriptRunner::FindObject(World& world, const std::string& nameOrPath) {
    Object* fallback = nullptr;
    auto consider = [&](Object* o) {
        if (!o || o->isDestroying() || o->internal().destroyed) return false;
        if (o->activeInHierarchy()) return true;
        if (!fallback) fallback = o;
        return false;
    };
    // Any slash makes it a path: "A/B/C" looks for "B/C" under each root named "A", so roots
    // sharing a name are all tried. "A/" means the root itself.
    if (size_t slash = nameOrPath.find('/'); slash != std::string::npos) {
        std::string root = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        for (Object* r : world.RootObjects()) {
            if (r->name() != root) continue;
            Object* o = rest.empty() ? r : r->Find(rest);
            if (consider(o)) return o;
        }
        return fallback;
    }
    for (auto& o : world.allObjects())
        if (o && o->name() == nameOrPath && consider(o.get())) return o.get();
    return fallback;
}

void ScriptRunner::Probe(const ScriptEntry& e) {
    switch (e.kind) {
        case K::PROBE_SCENE:
            Print(e, ",\"value\":" + JsonQuote(world_.scenes().activeSceneName()));
            return;
        case K::PROBE_SETTING: {
            Settings& s = world_.settings();
            // These values stay for a key that is not set, which tells it apart from a stored 0 or
            // empty string.
            std::string type = "none", value = "null";
            switch (s.TypeOf(e.key)) {
                case Settings::Type::INT:
                    type = "int";
                    value = std::to_string(s.GetInt(e.key));
                    break;
                case Settings::Type::FLOAT:
                    type = "float";
                    value = JsonNumber(s.GetFloat(e.key));
                    break;
                case Settings::Type::STRING:
                    type = "string";
                    value = JsonQuote(s.GetString(e.key));
                    break;
                case Settings::Type::NONE:
                    break;
            }
            Print(e, ",\"key\":" + JsonQuote(e.key) + ",\"type\":\"" + type + "\",\"value\":" + value);
            return;
        }
        case K::PROBE_OBJECT: {
            std::string head = ",\"object\":" + JsonQuote(e.object);
            Object* o = FindObject(world_, e.object);
            if (!o) {
                Print(e, head + ",\"found\":false");
                return;
            }
            Print(e, head + ",\"found\":true,\"path\":" + JsonQuote(o->path()) + ",\"active\":" +
                         Bool(o->activeInHierarchy()) + ",\"activeSelf\":" + Bool(o->activeSelf()) +
                         ",\"position\":" + Vec3Json(o->position()) + ",\"localPosition\":" +
                         Vec3Json(o->localPosition()) + ",\"rotation\":" + JsonNumber(o->rotation()) +
                         ",\"scale\":" + Vec3Json(o->localScale()) +
                         ",\"lossyScale\":" + Vec3Json(o->lossyScale()));
            return;
        }
        case K::PROBE_FIELD: {
            std::string head = ",\"object\":" + JsonQuote(e.object) +
                               ",\"component\":" + JsonQuote(e.component) +
                               ",\"field\":" + JsonQuote(e.field);
            // Logs the reason and still prints a line, so each field probe leaves exactly one
            // result in the output.
            auto fail = [&](const std::string& why) {
                world_.log().Error(Place(script_, e) + ": " + why);
                Print(e, head + ",\"found\":false,\"error\":" + JsonQuote(why));
            };
            Object* o = FindObject(world_, e.object);
            if (!o) return fail("no object \"" + e.object + "\"");
            ComponentRegistry& registry = world_.registry();
            Component* c = FindComponentOn(*o, e.component, registry);
            if (!c) return fail("\"" + o->path() + "\" has no component " + e.component);
            const TypeInfo* type = registry.TypeOf(*c);
            const FieldInfo* field = type ? registry.FindField(*type, e.field) : nullptr;
            // A field that has no writer cannot be shown as text and is reported as missing.
            if (!field || !field->write) return fail(e.component + " has no field \"" + e.field + "\"");
            // The writer's text goes in without quoting, so it has to be JSON already.
            Print(e, head + ",\"found\":true,\"value\":" + field->write(static_cast<const void*>(c)));
            return;
        }
        case K::PROBE_INPUT_ENABLED:
            Print(e,
                  ",\"value\":" + (hooks_.inputEnabled ? Bool(hooks_.inputEnabled()) : std::string("null")));
            return;
        case K::PROBE_TIME: {
            const Time& t = world_.time();
            std::string rest = ",\"value\":" + JsonNumber(t.time()) +
                               ",\"unscaled\":" + JsonNumber(t.unscaledTime()) +
                               ",\"frame\":" + std::to_string(t.frameCount());
            // The clock is JSON text and is added unquoted; without a hook or with an empty answer
            // the member is left out.
            if (hooks_.worldClock)
                if (std::string clock = hooks_.worldClock(); !clock.empty())
                    rest += ",\"worldClock\":" + clock;
            Print(e, rest);
            return;
        }
        // Run handles the action kinds itself, so only probes get this far.
        default:
            return;
    }
}

}  // namespace engine
