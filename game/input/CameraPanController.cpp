/*
 * Moves the camera by dragging, by a glide after the finger lifts, and by direct or animated
 * calls, and also animates its zoom. A touch start stores anchors, each move places the camera
 * relative to them and samples its speed, and the touch end sets a deceleration that lets Update
 * carry on the motion. Drags, glides and move targets go through ClampPositionToBounds, which
 * keeps the view inside the scene. One finger at a time owns the pan, and the per-frame vote or a
 * disabled finger id can withhold it.
 */
#include "game/input/CameraPanController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/TweenManager.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/SceneBounds.h"
#include "game/input/ScreenToWorld.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Average velocity between the earliest and latest snapshot: x going from 0 to 2 over 0.2 seconds
// gives 10 units a second. Fewer than two snapshots give zero.
Vec2 CameraPanController::CameraPositionSnapshot::Velocity(
    const std::vector<CameraPositionSnapshot>& snapshots) {
    if (snapshots.size() < 2) return {};
    // The ends of the list in time order: the earliest (first of equals) and the latest (last
    // of equals), as a stable sort would put them, without sorting a copy every move.
    size_t first = 0, last = 0;
    for (size_t i = 1; i < snapshots.size(); ++i) {
        if (snapshots[i].time < snapshots[first].time) first = i;
        if (snapshots[i].time >= snapshots[last].time) last = i;
    }
    double dt = snapshots[last].time - snapshots[first].time;
    if (dt <= 0) return {};  // snapshots of one instant say nothing about speed
    return (snapshots[last].position - snapshots[first].position) / static_cast<float>(dt);
}

std::string CameraPanController::EdgeName(Edge edge) {
    switch (edge) {
        case Edge::LEFT:
            return "LEFT";
        case Edge::TOP:
            return "TOP";
        case Edge::RIGHT:
            return "RIGHT";
        case Edge::BOTTOM:
            return "BOTTOM";
    }
    return std::to_string(static_cast<int>(edge));
}

engine::Camera* CameraPanController::camera() const {
    // A camera on the same object wins over the main one.
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main(world());
}

// --- enabling -----------------------------------------------------------------------------------

void CameraPanController::SetCameraPanningEnabled(bool enabled, int fingerId) {
    // Searching first keeps each finger id in the list at most once, so a single enabling call
    // undoes repeated disabling ones.
    auto it = std::find(disabledFingerIdsForPanning.begin(), disabledFingerIdsForPanning.end(), fingerId);
    if (!enabled && it == disabledFingerIdsForPanning.end()) disabledFingerIdsForPanning.push_back(fingerId);
    if (enabled && it != disabledFingerIdsForPanning.end()) disabledFingerIdsForPanning.erase(it);
}

bool CameraPanController::IsFingerDisabled(int fingerId) const {
    return std::find(disabledFingerIdsForPanning.begin(), disabledFingerIdsForPanning.end(), fingerId) !=
           disabledFingerIdsForPanning.end();
}

// --- frame --------------------------------------------------------------------------------------

void CameraPanController::Update() {
    float dt = world().time().smoothDeltaTime();
    // Deceleration is zero while a finger drags, so the glide runs only after EndPan has set it.
    // Speed (6, 8) with deceleration (3, 4) moves along (0.6, 0.8) and stops after two seconds;
    // both parts shrink in proportion and reach zero together.
    if (decceleration.Length() > 0 && panningSpeed.Length() > 0) {
        Vec2 move = panningDirection * panningSpeed.Length() * dt;
        Vec3 p = object().position() + Vec3{move.x, move.y, 0};
        object().SetPosition(ClampPositionToBounds(p));
        // Speeds are magnitudes, and stopping at zero matters: a negative part would again have a
        // positive length and keep the glide going.
        panningSpeed.x = std::max(panningSpeed.x - dt * decceleration.x, 0.0f);
        panningSpeed.y = std::max(panningSpeed.y - dt * decceleration.y, 0.0f);
    } else {
        decceleration = {};
    }
}

void CameraPanController::LateUpdate() {
    // Votes are taken after every component's frame work, so a veto cast anywhere in a frame
    // holds for all of the next frame's touches whatever the update order.
    cameraPanEnabled = cameraPanEnabledNextFrame;
    // A veto lasts one frame, so whoever wants panning held off must cast it again every frame.
    cameraPanEnabledNextFrame = true;
}

// --- touches ------------------------------------------------------------------------------------

void CameraPanController::ClearTouchState() {
    decceleration = {};
    panningSpeed = {};
    panningDirection = {};
    latestCameraPositions.clear();
    panningTouchId = -1;
}

void CameraPanController::OnRawTouchBegan(int touchId, Vec2 position) {
    if (!cameraPanEnabled) {
        world().log().Debug("Camera pan disabled");
        return;
    }
    if (IsFingerDisabled(touchId)) return;
    initialScreenPosition = position;
    initialCameraPosition = object().position();
    // Has to come before the id is stored, since it resets the id to -1, meaning no finger. It
    // also halts a glide still running.
    ClearTouchState();
    panningTouchId = touchId;  // the newest finger always takes over
}

void CameraPanController::OnRawTouchMoved(int touchId, Vec2 position) {
    if (!cameraPanEnabled) {
        initialScreenPosition = position;
        initialCameraPosition = object().position();
        // Forgets the panning finger, so a drag interrupted by a veto does not resume when the
        // veto ends; a new touch has to begin.
        ClearTouchState();
        return;
    }
    if (touchId != panningTouchId || IsFingerDisabled(touchId)) return;
    // Both screen points are converted with the camera where it is now, so its own movement since
    // the touch began cancels out. The offset is applied to the starting position: a finger 2
    // units to the right puts the camera 2 units left of its start.
    Vec2 d = ScreenToWorld(*this, position) - ScreenToWorld(*this, initialScreenPosition);
    Vec3 target = initialCameraPosition + Vec3{allowPanX ? -d.x : 0, allowPanY ? -d.y : 0, 0};
    Vec3 now = ClampPositionToBounds(target);
    object().SetPosition(now);

    // Uses the snapshots of earlier moves, as this one is added below; a drag therefore has a
    // speed from its third move on.
    Vec2 v = CameraPositionSnapshot::Velocity(latestCameraPositions);
    panningDirection = v.Normalized();
    // The signs live in panningDirection, which lets Update count both speeds down towards zero.
    panningSpeed = {std::fabs(v.x), std::fabs(v.y)};

    latestCameraPositions.push_back({now.xy(), world().time().realtimeSinceStartup()});
    // Drops the oldest snapshots first. The lower limit of 0 stops a negative setting from erasing
    // from an empty list.
    while (static_cast<int>(latestCameraPositions.size()) > std::max(maxCameraPositionSmoothing, 0))
        latestCameraPositions.erase(latestCameraPositions.begin());
}

void CameraPanController::OnRawTouchStationary(int touchId, Vec2) {
    if (!cameraPanEnabled || touchId != panningTouchId || IsFingerDisabled(touchId)) return;
    // A finger that stops before lifting leaves no glide.
    decceleration = {};
    // The finger id and anchors stay, so the same finger can drag on without a jump.
    panningSpeed = {};
    panningDirection = {};
    latestCameraPositions.clear();
}

void CameraPanController::EndPan(int touchId) {
    if (!cameraPanEnabled || touchId != panningTouchId || IsFingerDisabled(touchId)) return;
    // A time of zero or less becomes a tiny positive one, which avoids dividing by zero and ends
    // the glide almost at once.
    float t = deccelerationTime > 0 ? deccelerationTime : 1e-6f;
    decceleration = panningSpeed / t;
    panningTouchId = -1;
}

void CameraPanController::OnRawTouchEnded(int touchId, Vec2) {
    EndPan(touchId);
}
void CameraPanController::OnRawTouchCanceled(int touchId) {
    // A cancelled touch glides to a halt just as a lifted one does.
    EndPan(touchId);
}

// --- moving -------------------------------------------------------------------------------------

Vec3 CameraPanController::ClampPositionToBounds(Vec3 position) const {
    engine::Bounds b;
    if (auto* sb = GetComponent<SceneBounds>()) b = sb->GetBounds();
    engine::Camera* cam = camera();
    float h = cam ? cam->orthographicSize : 0;
    float sw = static_cast<float>(world().screenWidth()), sh = static_cast<float>(world().screenHeight());
    float w = sh > 0 ? h * sw / sh : 0;
    // The camera's centre must stay half a view inside the bounds: with bounds 30 wide around 0
    // and a half view of 5, x may run from -10 to 10. Each axis is decided on its own, and the
    // size test keeps the lower limit below the upper one.
    Vec3 ext = b.size * 0.5f;
    Vec3 current = object().position();
    Vec3 out = position;
    if (w < ext.x)
        out.x = engine::math::Clamp(position.x, b.center.x - ext.x + w, b.center.x + ext.x - w);
    else
        out.x = current.x;  // a view wider than the bounds does not move sideways
    if (h < ext.y)
        out.y = engine::math::Clamp(position.y, b.center.y - ext.y + h, b.center.y + ext.y - h);
    else
        out.y = current.y;
    // The depth passed in is ignored, so callers may hand over any z.
    out.z = CAMERA_Z;
    return out;
}

void CameraPanController::MoveBy(Vec2 delta) {
    Vec3 p = object().position();
    object().SetPosition(ClampPositionToBounds({p.x + delta.x, p.y + delta.y, p.z}));
}

void CameraPanController::MoveTo(Vec2 p) {
    object().SetPosition(ClampPositionToBounds({p, CAMERA_Z}));
}

void CameraPanController::MoveAnimated(Vec2 p, std::function<void()> onComplete) {
    // Only the destination is clamped, using the view size at the time of the call; the frames
    // between follow the tween.
    auto& tween = engine::Tween::Move(object(), ClampPositionToBounds({p, CAMERA_Z}), 0.3f)
                      .SetEase(engine::Ease::IN_OUT_BACK);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

// Aims the camera's centre at the edge itself and lets the clamp pull it back by half a view: a
// right edge at 15 with a half view of 5 ends at 10. The other axis keeps its position unless the
// clamp has to correct it.
void CameraPanController::AlignToBoundsEdge(Edge edge) {
    engine::Bounds b;
    if (auto* sb = GetComponent<SceneBounds>()) b = sb->GetBounds();
    Vec3 cam = object().position();
    Vec3 target;
    bool known = true;
    switch (edge) {
        case Edge::LEFT:
            target = {b.min().x, cam.y, CAMERA_Z};
            break;
        case Edge::TOP:
            target = {cam.x, b.max().y, CAMERA_Z};
            break;
        case Edge::RIGHT:
            target = {b.max().x, cam.y, CAMERA_Z};
            break;
        case Edge::BOTTOM:
            target = {cam.x, b.min().y, CAMERA_Z};
            break;
        // A value outside the four edges is logged, and the camera stays put.
        default:
            known = false;
            break;
    }
    std::ostringstream line;
    line << "Clamp to edge " << EdgeName(edge) << " of bounds: Center: (" << b.center.x << ", " << b.center.y
         << ", " << b.center.z << "), Extents: (" << b.size.x * 0.5f << ", " << b.size.y * 0.5f << ", "
         << b.size.z * 0.5f << "). New position is: ";
    if (!known) {
        world().log().Debug(line.str());
        return;
    }
    Vec3 p = ClampPositionToBounds(target);
    line << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    world().log().Debug(line.str());
    object().SetPosition(p);
}

// --- zoom ---------------------------------------------------------------------------------------

void CameraPanController::AddCameraPanListener(ICameraPanListener* l) {
    // Duplicates are not filtered, so a listener added twice is called twice; removal takes out
    // all its entries along with any empty references.
    if (l) cameraPanListeners_.emplace_back(l);
}

void CameraPanController::RemoveCameraPanListener(ICameraPanListener* l) {
    std::erase_if(cameraPanListeners_,
                  [&](const engine::Ref<ICameraPanListener>& r) { return !r || r.get() == l; });
}

engine::Routine CameraPanController::ZoomRoutine(float from, float to, float duration) {
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame();
        // A duration of zero or less finishes on the first frame.
        t = duration > 0 ? t + world().time().deltaTime() / duration : 1;
        if (auto* cam = camera())
            cam->orthographicSize = engine::math::Lerp(from, to, engine::math::SmoothStep01(t));
    }
    // The exact comparison works because the target is passed through unchanged; listeners hear
    // only of a zoom that was asked to end at the normal size.
    if (to == normalOrtographicSize) {
        // Iterating over a copy lets a listener add or remove listeners during the call.
        auto listeners = cameraPanListeners_;
        for (auto& l : listeners)
            if (auto* ll = l.get()) ll->OnNormalZoomRestored();
    }
}

void CameraPanController::SetCameraOrtographicSizeAnimated(float destinationSize, float duration) {
    engine::Camera* cam = camera();
    if (!cam) return;
    // Two zooms running at once would overwrite each other's size. The new one starts from the
    // size reached so far, and the stopped one notifies nobody.
    StopRoutine(zoom_);
    zoom_ = StartRoutine(ZoomRoutine(cam->orthographicSize, destinationSize, duration));
}

}  // namespace game
