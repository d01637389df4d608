// Plays the animations of a skeleton file (see SkeletonData.h for the format) on numbered tracks
// and draws the posed parts with the sprites.
//
//   auto* anim = object.GetComponent<SkeletonAnimation>();
//   anim->SetAnimation(1, "glow_rotate", true);
//   anim->SetAnimation(0, "sleeping_begin", false);
//   anim->AddAnimation(0, "sleeping", true, 0.7f);   // 0.7 s after "sleeping_begin" started
//   anim->onComplete.AddListener([](const TrackEntry& e) { ... e.animationName() ... });
//
// Tracks are applied in number order each frame, starting from the skeleton's setup pose: a higher
// track's keys replace what lower tracks set for the same part and property; what no track keys
// stays as set up. A track plays one entry at a time; an entry played once holds its last pose
// until the track is cleared or given another entry.
//
// Notices (after the frame's advance, so listeners may change the tracks):
//   onEvent    when the play time passes an event's time (each pass of a looping animation);
//   onComplete when an entry reaches the end of its animation (each loop, for a looping one).
// An unknown animation or skin name logs "ERROR: " and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

struct Sprite;

// One animation on a track. Pointers to entries stay valid until the entry leaves its track
// (replaced, cleared, or its component destroyed); a notice's entry is valid during the notice.
class TrackEntry {
public:
    int trackIndex() const { return track_; }
    const std::string& animationName() const { return animation_->name; }
    const SkeletonData::Animation& animation() const { return *animation_; }
    float duration() const { return animation_->duration; }
    bool loop = false;
    // Multiplies the component's time scale for this entry.
    float timeScale = 1;
    // When a queued entry starts: a positive delay counts from the start of the entry before it,
    // zero or less from that entry's end (its loop's end, for a looping one).
    float delay = 0;
    // Seconds over which this entry blends in from what the track showed before (0: at once).
    float mixDuration = 0;
    // Play time in seconds since the entry started (not wrapped for loops).
    float trackTime = 0;
    // Play time within the animation: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    // True once the entry has reached its animation's end at least once.
    bool isComplete() const { return completions_ > 0; }

private:
    friend class SkeletonAnimation;
    std::shared_ptr<const SkeletonData> data_;  // keeps the animation alive while the entry is
    const SkeletonData::Animation* animation_ = nullptr;
    int track_ = 0;
    int completions_ = 0;
    bool waiting_ = false;  // a queued entry counting down its delay
    float waitLeft_ = 0;
    float elapsed_ = 0;  // seconds since it took its track (before time scales)
    bool fresh_ = true;  // not advanced yet: events at its start time are still due
};

class SkeletonAnimation : public Renderer, public IAlphaTarget {
public:
    // --- fields set in data ------------------------------------------------------------------
    std::string skeleton;          // resource path, "Skeletons/Sun"
    std::string initialSkin;       // empty: "default"
    std::string initialAnimation;  // played on track 0 at creation when set
    bool loop = true;              // for the initial animation
    float timeScale = 1;
    Color color;  // tints every part; its alpha multiplies theirs

    // --- notices ---------------------------------------------------------------------------
    Event<const TrackEntry&> onComplete;
    Event<const TrackEntry&, const std::string&> onEvent;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // --- playing ---------------------------------------------------------------------------
    // Replaces what the track plays (and drops what was queued on it). Null when the name is unknown.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. A positive delay counts from the start of that entry
    // (the entry is cut there, even mid-loop); zero or less from its end (for a looping entry: the
    // end of the loop it is in), a negative delay starting that much before the end of an entry
    // that plays once. On an empty track, or after an entry that has finished, from now.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Blends the track out to the setup pose over mixDuration seconds, then leaves it empty.
    void SetEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on a track (null when empty or out of range).
    TrackEntry* GetCurrent(int track) const;
    // Name of the animation playing on a track; "" when none.
    std::string_view CurrentAnimationName(int track) const;
    bool HasAnimation(std::string_view name);

    // --- skins -----------------------------------------------------------------------------
    void SetSkin(std::string_view name);
    const std::string& skinName() const { return skinName_; }

    // --- the skeleton and its pose ---------------------------------------------------------
    // Loads another skeleton file (the tracks are cleared). False with "ERROR: " when it fails.
    bool SetSkeleton(const std::string& resourcePath);
    // Uses already parsed data (tests, tools).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Recomputes the pose from the tracks as they stand (Update does this after advancing).
    void ApplyPose();
    // Pose of a part: transform from the part's space to the object's local space / to the world.
    // The identity for an unknown part.
    Affine2 PartLocalTransform(std::string_view part) const;
    Affine2 PartWorldTransform(std::string_view part) const;
    // The part's alpha after animation, colour and the component's colour.
    float PartAlpha(std::string_view part) const;
    // The picture a part shows with the current skin ("" for none).
    const std::string& PartPicture(std::string_view part) const;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // --- component hooks -------------------------------------------------------------------
    void OnCreate() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(RenderDevice& device) override;

    // Advances the tracks by dt seconds (before time scales) and poses; Update calls it with the
    // frame time.
    void Advance(float dt);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::shared_ptr<TrackEntry> mixingFrom;  // shown fading out under current
        float mixTime = 0, mixDuration = 0;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    struct PartPose {
        Vec2 offset;         // added to the setup position
        float rotation = 0;  // added to the setup rotation
        Vec2 scale{1, 1};    // multiplies the setup scale
        float alpha = 1;     // multiplies the setup alpha
    };
    struct Notice {
        std::shared_ptr<TrackEntry> entry;
        const std::string* eventName;  // null for a completion
    };

    struct PartRect {
        Vec2 size, pivot;
        Vec2 natural;  // the picture's own size
    };

    void EnsureLoaded();
    Track* TrackAt(int track, bool create);
    const SkeletonData::Animation* FindOrReport(std::string_view name, const char* what);
    void AdvanceTrack(Track& track, float dt);
    // Starts the wait of the track's first queued entry when it counts from the current's start.
    static void ArmFromStart(Track& track);
    // Queues the events and completions of an entry's play time moving from `from` to `to`;
    // returns the play time of the first completion on the way, or -1.
    float Play(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    // Blends an entry's keyed values into the pose: by weight where keyed_ marks the part and
    // property, else by unkeyedWeight.
    void ApplyEntry(const TrackEntry& entry, float weight, float unkeyedWeight);
    void DispatchNotices();
    void RebuildPictures();
    // Size and pivot a part is drawn with (its own, else its picture's).
    PartRect RectOf(size_t part) const;
    std::string Describe() const;

    std::shared_ptr<const SkeletonData> data_;
    std::string loadedPath_;
    std::string skinName_ = "default";
    std::vector<Track> tracks_;
    std::vector<PartPose> pose_;
    std::vector<uint8_t> keyed_;  // per part, bits of Property: keyed by the entry being mixed in
    std::vector<Affine2> local_;  // part -> object local, after ApplyPose
    std::vector<float> alpha_;    // after ApplyPose (without the component colour)
    std::vector<const std::string*> pictures_;  // per part, with the skin
    std::vector<Notice> notices_, dispatching_;
    bool dispatchingNow_ = false;

    std::vector<SpriteBinding> sprites_;  // per part
};

}  // namespace engine
