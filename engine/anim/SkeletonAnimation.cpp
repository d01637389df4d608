/*
 * Moves the playing entries of numbered tracks forward in time, turns the result into one pose per
 * skeleton part and draws the posed parts as sprite quads. Update calls Advance, which steps each
 * track, then ApplyPose, then DispatchNotices, so listeners run when the tracks and pose are
 * already settled. Play collects events and completions while the tracks move; AdvanceTrack uses
 * the completion time it returns to start queued entries without losing the overshoot. ApplyPose
 * fills local_ and alpha_, which the part queries, bounds and Draw read afterwards. The per-part
 * arrays share the part index of data_, and pictures_ points into data_, so replacing data_ means
 * rebuilding them.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transforms.h"

namespace engine {

namespace {
// A frame far longer than the animation reports at most this many loops.
constexpr int kMaxLoopsPerAdvance = 64;
// PartPicture returns a reference, so its "no picture" answer has to outlive the call.
const std::string kNoPicture;
}  // namespace

// With a duration of 2 and a trackTime of 5, a looping entry gives 1 and one played once gives 2.
// At exactly 2 the looping one is back at 0. A zero duration is answered first because fmod by
// zero gives NaN.
float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(std::max(trackTime, 0.0f), d);
    return std::clamp(trackTime, 0.0f, d);
}

SkeletonAnimation::SkeletonAnimation() {
    // Both lists get the same room because DispatchNotices swaps them.
    notices_.reserve(16);
    dispatching_.reserve(16);
}

SkeletonAnimation::~SkeletonAnimation() = default;

// --- loading ---------------------------------------------------------------------------------

void SkeletonAnimation::OnCreate() {
    Renderer::OnCreate();
    EnsureLoaded();
    // Skin and animation are looked up in the loaded skeleton, so loading comes first.
    // SetAnimation does not pose by itself, hence the ApplyPose at the end.
    if (!initialSkin.empty()) SetSkin(initialSkin);
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, loop);
    ApplyPose();
}

// Loads only when the path differs from the last one tried. The lookups and Advance call it first,
// so a changed skeleton field takes effect at the next of these calls.
void SkeletonAnimation::EnsureLoaded() {
    if (skeleton.empty() || skeleton == loadedPath_) return;
    SetSkeleton(skeleton);
}

bool SkeletonAnimation::SetSkeleton(const std::string& resourcePath) {
    skeleton = resourcePath;
    loadedPath_ = resourcePath;  // a failed path is not retried every frame
    std::shared_ptr<const SkeletonData> parsed;
    if (auto doc = service<Resources>().LoadJson(resourcePath))
        parsed = SkeletonData::Parse(DataNode::Root(*doc), doc->sourceName(), objectWorld().log());
    if (!parsed) {
        objectWorld().log().Error(Describe() + ": cannot load skeleton \"" + resourcePath + "\"");
        // A failed load leaves no skeleton at all: the old data and tracks go, and the picture
        // list shrinks to zero parts, so nothing of the previous skeleton is drawn under the new
        // path.
        data_.reset();
        ClearTracks();
        RebuildPictures();
        ApplyPose();
        return false;
    }
    SetSkeletonData(std::move(parsed));
    loadedPath_ = resourcePath;
    return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Data handed over without a path takes its own source as the path.
    if (data_ && skeleton.empty()) {
        skeleton = data_->source();
    }
    // Marks the path as loaded, otherwise EnsureLoaded would load the file and replace the data
    // just given.
    loadedPath_ = skeleton;
    ClearTracks();
    skinName_ = "default";
    size_t n = data_ ? data_->parts().size() : 0;
    pose_.assign(n, PartPose{});
    keyed_.assign(n, 0);
    local_.assign(n, Affine2{});
    alpha_.assign(n, 1.0f);
    RebuildPictures();
    ApplyPose();
}

std::string SkeletonAnimation::Describe() const {
    std::string where = "SkeletonAnimation on \"" + object().path() + "\"";
    if (!skeleton.empty()) where += " (" + skeleton + ")";
    return where;
}

// --- tracks ----------------------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
    // The pointer returned goes into tracks_, so it must not be kept across a call that may grow
    // or clear that list.
    if (track < 0) {
        objectWorld().log().Error(Describe() + ": track " + std::to_string(track) + " is not a track number");
        return nullptr;
    }
    // Numbered tracks are few; a silly number is a mistake, not a request for a huge table.
    if (track > 63) {
        objectWorld().log().Error(Describe() + ": track " + std::to_string(track) +
                                  " is above the last track (63)");
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) {
        // Callers that only clear or blend out get null here without a log line, since a track
        // never used has nothing to stop.
        if (!create) return nullptr;
        // Using track 3 first also creates tracks 0 to 2, which stay empty.
        tracks_.resize(track + 1);
    }
    return &tracks_[track];
}

// `what` is the verb for the log message, "play" or "queue".
const SkeletonData::Animation* SkeletonAnimation::FindOrReport(std::string_view name, const char* what) {
    EnsureLoaded();
    if (!data_) {
        objectWorld().log().Error(Describe() + ": no skeleton loaded; cannot " + what + " \"" +
                                  std::string(name) + "\"");
        return nullptr;
    }
    const auto* anim = data_->FindAnimation(name);
    if (!anim)
        objectWorld().log().Error(Describe() + ": no animation \"" + std::string(name) +
                                  "\" in the skeleton");
    return anim;
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
    const auto* anim = FindOrReport(name, "play");
    // The name is checked before the track is touched, so an unknown name neither creates a track
    // nor disturbs what is playing.
    if (!anim) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    // The entry shares ownership of the data because animation_ is a bare pointer into it.
    entry->data_ = data_;
    entry->animation_ = anim;
    entry->track_ = track;
    entry->loop = loopIt;
    t->queue.clear();
    if (t->current) {
        // A track holds one fading entry at a time; replacing an entry in mid-blend drops the
        // older one that was still fading. The blend length is read from the new entry later, so
        // the caller can set mixDuration on the returned pointer before the next Advance.
        t->mixingFrom = t->current;
        t->mixTime = 0;
    }
    t->current = entry;
    return entry.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
    const auto* anim = FindOrReport(name, "queue");
    if (!anim) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    // A NaN or infinite delay would otherwise spread into waitLeft_ and from there into the play
    // time.
    if (!std::isfinite(delay)) delay = 0;
    if (!t->current && t->queue.empty() && delay <= 0) return SetAnimation(track, name, loopIt);
    auto entry = std::make_shared<TrackEntry>();
    entry->data_ = data_;
    entry->animation_ = anim;
    entry->track_ = track;
    entry->loop = loopIt;
    entry->delay = delay;
    if (t->queue.empty() && (!t->current || (!t->current->loop && t->current->isComplete()))) {
        // Nothing left to wait for: the delay runs from now.
        entry->waiting_ = true;
        entry->waitLeft_ = std::max(delay, 0.0f);
    }
    t->queue.push_back(entry);
    // Does nothing if the first queued entry is already waiting, or if it counts from the end of a
    // loop; AdvanceTrack arms that one when the loop completes.
    ArmFromStart(*t);
    return entry.get();
}

void SkeletonAnimation::SetEmptyAnimation(int track, float mixDuration) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    t->queue.clear();
    if (!t->current) return;
    if (mixDuration > 0) {
        t->mixingFrom = t->current;
        t->mixTime = 0;
        // With no current entry to supply a blend length, the track keeps its own for this fade.
        t->mixDuration = mixDuration;
    } else {
        t->mixingFrom.reset();
    }
    t->current.reset();
    ApplyPose();
}

void SkeletonAnimation::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    *t = Track{};
    ApplyPose();
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
    if (!pose_.empty()) ApplyPose();
}

// Reads without logging, unlike TrackAt, so asking about an unused or impossible track number is
// quiet.
TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current.get();
}

std::string_view SkeletonAnimation::CurrentAnimationName(int track) const {
    const TrackEntry* e = GetCurrent(track);
    return e ? std::string_view(e->animationName()) : std::string_view();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) {
    EnsureLoaded();
    return data_ && data_->FindAnimation(name);
}

// --- skins -----------------------------------------------------------------------------------

void SkeletonAnimation::SetSkin(std::string_view name) {
    EnsureLoaded();
    if (!data_) {
        objectWorld().log().Error(Describe() + ": no skeleton loaded; cannot set skin \"" +
                                  std::string(name) + "\"");
        return;
    }
    // Checked before skinName_ changes, so a wrong name keeps the skin in use.
    if (!data_->FindSkin(name)) {
        objectWorld().log().Error(Describe() + ": no skin \"" + std::string(name) + "\" in the skeleton");
        return;
    }
    skinName_ = std::string(name);
    RebuildPictures();
}

// Starts from each part's own picture and lets skin entries replace it. The pointers lead into
// data_ and hold only as long as it does.
void SkeletonAnimation::RebuildPictures() {
    size_t n = data_ ? data_->parts().size() : 0;
    pictures_.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) pictures_[i] = &data_->parts()[i].picture;
    if (data_) {
        // The default skin's entries, then the chosen skin's over them.
        for (const auto* skin : {data_->FindSkin("default"), data_->FindSkin(skinName_)})
            if (skin)
                for (const auto& [part, picture] : skin->pictures) pictures_[part] = &picture;
    }
    // Fresh bindings, so no part goes on showing the sprite of its former picture.
    sprites_.assign(n, SpriteBinding{});
}

// --- advancing -------------------------------------------------------------------------------

void SkeletonAnimation::Update() {
    Advance(objectWorld().time().deltaTime());
}

void SkeletonAnimation::Advance(float dt) {
    EnsureLoaded();
    if (!data_) return;
    // A negative time scale counts as 0: the tracks stand still but are still posed.
    float scaled = dt * std::max(timeScale, 0.0f);
    for (auto& track : tracks_) AdvanceTrack(track, scaled);
    ApplyPose();
    // Comes after the loop over tracks_ because a listener may start or clear tracks, which can
    // resize that list.
    DispatchNotices();
}

// Covers the span after `from` up to and including `to`, so consecutive frames report an event
// once: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first. Only an entry's
// first call includes its start, so that events at time 0 are not lost.
float SkeletonAnimation::Play(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    const auto& anim = *entry->animation_;
    const float d = anim.duration;
    const bool includeStart = entry->fresh_;
    entry->fresh_ = false;
    float firstEnd = -1;

    auto events = [&](float a, float b, bool inclusive) {
        for (const auto& ev : anim.events) {
            // Relies on the events being sorted by time.
            if (ev.time > b) break;
            if (ev.time > a || (inclusive && ev.time == a)) notices_.push_back(Notice{entry, &ev.name});
        }
    };
    auto complete = [&](float at) {
        ++entry->completions_;
        notices_.push_back(Notice{entry, nullptr});
        // Keeps the first completion only. Times on the way are 0 or more, so -1 can stand for
        // "none".
        if (firstEnd < 0) firstEnd = at;
    };

    if (d <= 0) {
        // A zero-length animation shows its pose, fires its events and completes, once.
        if (entry->completions_ == 0) {
            events(0, 0, true);
            complete(from);
        }
        return firstEnd;
    }
    if (to < from) return -1;
    if (!entry->loop) {
        // An entry already at its end is holding its last pose; leaving here keeps it from
        // completing again each frame.
        if (from > d || (from == d && !includeStart)) return -1;
        events(from, std::min(to, d), includeStart);
        if (to >= d) complete(d);
        return firstEnd;
    }
    // With a duration of 2 and a move from 1.5 to 4.5, loops 0 to 2 are visited: events in 1.5 to
    // 2, a completion at 2, a whole pass, a completion at 4, then events in 0 to 0.5. The result
    // is 2.
    long long firstLoop = static_cast<long long>(std::floor(from / d));
    long long lastLoop = static_cast<long long>(std::floor(to / d));
    bool inclusive = includeStart;
    // The oldest loops are skipped, and their events and completions are not reported. With a
    // duration of 1 and a move from 0 to 100, reporting starts at loop 36.
    if (lastLoop - firstLoop > kMaxLoopsPerAdvance) {
        firstLoop = lastLoop - kMaxLoopsPerAdvance;
        from = static_cast<float>(firstLoop) * d;
        inclusive = true;
    }
    for (long long k = firstLoop; k <= lastLoop; ++k) {
        float base = static_cast<float>(k) * d;
        float a = k == firstLoop ? from - base : 0;
        float b = k == lastLoop ? to - base : d;
        // Later passes include their time 0, since the pass before ended at the duration and did
        // not cover it.
        events(a, b, k == firstLoop ? inclusive : true);
        if (k < lastLoop) complete(base + d);
    }
    return firstEnd;
}

// For example, a current entry of duration 2 at time scale 1 and a delay of -0.5 give an offset of
// 1.5; if 1.2 seconds have passed, 0.3 are left to wait.
void SkeletonAnimation::ArmFromStart(Track& track) {
    if (!track.current || track.queue.empty()) return;
    auto& cur = *track.current;
    auto& next = *track.queue.front();
    if (next.waiting_) return;
    float ts = std::max(cur.timeScale, 0.0f);
    float offset;
    if (next.delay > 0) {
        offset = next.delay;
    } else if (!cur.loop && ts > 0) {
        // Dividing by the time scale turns play time into track seconds, the unit of elapsed_ and
        // waitLeft_: duration 2 at scale 2 ends after 1 second.
        offset = std::max(0.0f, cur.duration() / ts + next.delay);
    } else {
        return;  // counts from the end of the loop, armed by its completion
    }
    next.waiting_ = true;
    next.waitLeft_ = offset - cur.elapsed_;
}

void SkeletonAnimation::AdvanceTrack(Track& track, float dt) {
    if (track.mixingFrom) {
        track.mixTime += dt;
        auto& from = *track.mixingFrom;
        // The fading entry keeps moving but does not go through Play, so it reports no more events
        // or completions.
        from.trackTime += dt * std::max(from.timeScale, 0.0f);
        float md = track.current ? track.current->mixDuration : track.mixDuration;
        // Written as !(md > 0) so that a NaN length also ends the blend at once.
        if (!(md > 0) || track.mixTime >= md) track.mixingFrom.reset();
    }
    if (!track.current && track.queue.empty()) return;

    // 1. The playing entry moves on; the first queued entry starts counting its delay once the
    //    playing one ends, from the moment it ended.
    if (track.current) {
        auto cur = track.current;
        float ts = std::max(cur->timeScale, 0.0f);
        float from = cur->trackTime;
        cur->trackTime += dt * ts;
        cur->elapsed_ += dt;
        // An entry armed by this very step must not have dt taken off as well; its wait is already
        // measured from the moment of the end.
        bool wasWaiting = !track.queue.empty() && track.queue.front()->waiting_;
        float end = Play(cur, from, cur->trackTime);
        if (!track.queue.empty()) {
            auto& next = *track.queue.front();
            if (wasWaiting) {
                next.waitLeft_ -= dt;
            } else if (end >= 0) {
                next.waiting_ = true;
                // With time scale 2 and a duration of 1, a step of 0.2 s from 0.9 to 1.3
                // overshoots by 0.3, which is 0.15 s. A delay of 0 then leaves -0.15, and the next
                // entry starts 0.15 s in.
                next.waitLeft_ = next.delay - (ts > 0 ? (cur->trackTime - end) / ts : 0);
            }
        }
    } else if (track.queue.front()->waiting_) {
        track.queue.front()->waitLeft_ -= dt;
    }

    // 2. Queued entries whose wait is over take the track, with the time they overshot.
    for (int guard = 0; guard < kMaxLoopsPerAdvance; ++guard) {
        if (track.queue.empty() || !track.queue.front()->waiting_ || track.queue.front()->waitLeft_ > 0)
            break;
        auto next = track.queue.front();
        track.queue.erase(track.queue.begin());
        // waitLeft_ is zero or below here, so carry is the time by which the start was missed.
        float carry = -next->waitLeft_;
        if (track.current) {
            track.mixingFrom = track.current;
            track.mixTime = 0;
        }
        track.current = next;
        float ts = std::max(next->timeScale, 0.0f);
        next->trackTime = carry * ts;
        next->elapsed_ = carry;
        // Runs after elapsed_ is set, because it subtracts it. The entry behind may turn out to be
        // due already and is then taken in the next round of this loop.
        ArmFromStart(track);
        float end = Play(next, 0, next->trackTime);
        if (!track.queue.empty() && !track.queue.front()->waiting_ && end >= 0) {
            auto& after = *track.queue.front();
            after.waiting_ = true;
            after.waitLeft_ = after.delay - (ts > 0 ? (next->trackTime - end) / ts : 0);
        }
    }
}

// The lists are swapped so that listeners can cause new notices while the old ones are being
// walked. If a listener calls Advance, the inner call returns here and its notices go out with a
// later one. Each notice holds its entry, so the entry outlives a listener that clears its track.
void SkeletonAnimation::DispatchNotices() {
    if (dispatchingNow_ || notices_.empty()) return;
    dispatchingNow_ = true;
    std::swap(notices_, dispatching_);
    for (const Notice& n : dispatching_) {
        if (n.eventName)
            onEvent.Invoke(*n.entry, *n.eventName);
        else
            onComplete.Invoke(*n.entry);
    }
    dispatching_.clear();
    dispatchingNow_ = false;
}

// --- posing ----------------------------------------------------------------------------------

namespace {
// One bit per property, so a part's keyed set fits in a byte of keyed_.
uint8_t Bit(SkeletonData::Property p) {
    return static_cast<uint8_t>(1u << static_cast<int>(p));
}
}  // namespace

void SkeletonAnimation::ApplyEntry(const TrackEntry& entry, float weight, float unkeyedWeight) {
    float t = entry.AnimationTime();
    for (const auto& tl : entry.animation_->timelines) {
        // Properties the entry mixed into keys too blend from this entry to that one; the rest
        // fade back to what lay below.
        float w = keyed_[tl.part] & Bit(tl.property) ? weight : unkeyedWeight;
        if (w <= 0) continue;
        Vec2 v = tl.Sample(t);
        PartPose& p = pose_[tl.part];
        switch (tl.property) {
            case SkeletonData::Property::POSITION:
                p.offset = Vec2::Lerp(p.offset, v, w);
                break;
            case SkeletonData::Property::ROTATION:
                // Rotation blends as a plain number without wrapping: halfway from 350 to 10 is
                // 180. Rotation and alpha use only the x of the sample.
                p.rotation += (v.x - p.rotation) * w;
                break;
            case SkeletonData::Property::SCALE:
                p.scale = Vec2::Lerp(p.scale, v, w);
                break;
            case SkeletonData::Property::ALPHA:
                p.alpha += (v.x - p.alpha) * w;
                break;
        }
    }
}

// Rebuilds everything from the setup pose, so it can be called repeatedly without drift.
void SkeletonAnimation::ApplyPose() {
    if (!data_) return;
    std::fill(pose_.begin(), pose_.end(), PartPose{});
    std::fill(keyed_.begin(), keyed_.end(), 0);
    for (const auto& track : tracks_) {
        float w = 1;
        if (track.mixingFrom) {
            float md = track.current ? track.current->mixDuration : track.mixDuration;
            // Take a blend a quarter done, w = 0.25, with a rotation of 40 in the old entry and 80
            // in the new. Keyed by both, it goes to 40 and then to 50. Keyed only by the old entry
            // it is 30 over a setup of 0, and only by the new one 20.
            w = md > 0 ? math::Clamp01(track.mixTime / md) : 1.0f;
            if (track.current)
                for (const auto& tl : track.current->animation_->timelines)
                    keyed_[tl.part] |= Bit(tl.property);
            // Over lower tracks: the fading entry in full where the new one takes over from it, and
            // fading out where it does not.
            ApplyEntry(*track.mixingFrom, 1, 1 - w);
            // Clears the marks again so that they do not affect the blend of the next track.
            if (track.current)
                for (const auto& tl : track.current->animation_->timelines) keyed_[tl.part] = 0;
        }
        if (track.current) ApplyEntry(*track.current, w, w);
    }
    const auto& parts = data_->parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        const PartPose& p = pose_[i];
        Affine2 own = Affine2::TRS(part.position + p.offset, part.rotation + p.rotation,
                                   {part.scale.x * p.scale.x, part.scale.y * p.scale.y});
        // Reads the parent's result from this same pass, so a parent has to come before its
        // children in parts().
        local_[i] = part.parent >= 0 ? local_[part.parent] * own : own;
        // Alpha is not passed down from the parent, unlike the transform.
        alpha_[i] = part.color.a * p.alpha;
    }
}

Affine2 SkeletonAnimation::PartLocalTransform(std::string_view part) const {
    int i = data_ ? data_->FindPart(part) : -1;
    return i >= 0 ? local_[i] : Affine2{};
}

Affine2 SkeletonAnimation::PartWorldTransform(std::string_view part) const {
    // Combines the object's transform as it is now with the pose of the last ApplyPose.
    return ObjectToWorld(object()) * PartLocalTransform(part);
}

float SkeletonAnimation::PartAlpha(std::string_view part) const {
    int i = data_ ? data_->FindPart(part) : -1;
    return i >= 0 ? alpha_[i] * color.a : 0.0f;
}

const std::string& SkeletonAnimation::PartPicture(std::string_view part) const {
    int i = data_ ? data_->FindPart(part) : -1;
    return i >= 0 && pictures_[i] ? *pictures_[i] : kNoPicture;
}

// --- drawing ---------------------------------------------------------------------------------

SkeletonAnimation::PartRect SkeletonAnimation::RectOf(size_t i) const {
    const auto& part = data_->parts()[i];
    const std::string& picture = *pictures_[i];
    // The picture's own size and pivot: from the sprite drawn last, else measured without drawing.
    Vec2 natural{1, 1}, pivot{0.5f, 0.5f};
    if (const Sprite* s = sprites_[i].Current(picture)) {
        natural = s->size;
        pivot = s->pivot;
    } else {
        const auto& info = service<RenderSystem>().sprites().Measure(picture);
        natural = info.size;
        pivot = info.pivot;
    }
    bool ownSize = part.size.x != 0 || part.size.y != 0;
    // Size and pivot are chosen separately, so a part may set one and take the other from its
    // picture.
    return {ownSize ? part.size : natural, part.hasPivot ? part.pivot : pivot, natural};
}

Bounds SkeletonAnimation::bounds() const {
    const Affine2 m = ObjectToWorld(object());
    const float z = object().position().z;
    // With nothing to show, the result is a box without extent at the object's position.
    Bounds b{{m.tx, m.ty, z}, {}};
    bool any = false;
    if (!data_) return b;
    for (int i : data_->drawOrder()) {
        if (!pictures_[i] || pictures_[i]->empty()) continue;
        PartRect r = RectOf(i);
        // Lower left corner relative to the pivot: size 2 by 4 with pivot (0.5, 0) spans (-1, 0)
        // to (1, 4).
        Vec2 lo{-r.pivot.x * r.size.x, -r.pivot.y * r.size.y};
        Bounds part = TransformedRectBounds(m * local_[i], lo, lo + r.size, z);
        if (any) {
            b.Encapsulate(part);
        } else {
            // The first part replaces the starting box instead of growing it, so the object's
            // origin is not drawn into the bounds.
            b = part;
            any = true;
        }
    }
    return b;
}

void SkeletonAnimation::Draw(RenderDevice& device) {
    if (!data_ || color.a <= 0) return;
    RenderSystem& system = service<RenderSystem>();
    const float base = system.pixelsPerUnit();
    const Affine2 m = ObjectToWorld(object());
    for (int i : data_->drawOrder()) {
        if (!pictures_[i] || pictures_[i]->empty()) continue;
        const auto& part = data_->parts()[i];
        float a = alpha_[i] * color.a;
        // Invisible parts are left out before a sprite is requested for them.
        if (a <= 0) continue;
        const Affine2 w = m * local_[i];
        PartRect r = RectOf(i);
        // Rasterised as large as the part shows (in steps), so a part scaled up stays sharp.
        const Sprite* s = sprites_[i].Get(system, *pictures_[i], ShownDensity(base, w, r.size, r.natural));
        if (!s) continue;
        QuadDraw q;
        q.texture = sprites_[i].Texture(system, device);
        q.transform = w;
        q.size = r.size;
        q.pivot = r.pivot;
        // The part's own alpha is already contained in alpha_, so only its red, green and blue are
        // multiplied in here.
        q.tint = {part.color.r * color.r, part.color.g * color.g, part.color.b * color.b, a};
        device.DrawQuad(q);
    }
}

}  // namespace engine
