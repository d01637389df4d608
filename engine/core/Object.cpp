/*
 * Keeps the tree of objects, their poses and their components. Only local poses are stored; world
 * poses are worked out on request by walking up the parents, and pose changes end in TouchPose so
 * that poseVersion shows them. Changes of active state travel down the tree and are reported to
 * the ObjectWorld object by object. Components are owned here, but their removal takes two steps:
 * DestroyComponent tells the world, and DropDestroyedComponents later frees those flagged as
 * destroyed.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/ObjectWorld.h"

namespace engine {

namespace {
// Atomic, so objects built on different threads still get distinct ids; counting starts at 1.
std::atomic<uint64_t> nextObjectId{1};

// Turns from the x axis towards the y axis for positive degrees: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Object::Object(ObjectWorld& world, std::string name)
    : world_(&world), id_(nextObjectId++), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The effective state is compared before and after, because under an inactive parent the flag
    // changes but nothing is activated or deactivated.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive, true);
}

void Object::PropagateActive(bool nowActive, bool isRoot) {
    // Below the object that changed, only the part whose own flags are on changes state.
    if (!isRoot && !activeSelf_) return;
    if (nowActive) world_->OnObjectActivated(*this);
    else world_->OnObjectDeactivated(*this);
    // The size is read again on each pass, so the loop copes with children added during the
    // notices.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(nowActive, false);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before relinking, since these getters go through parent_.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5. Where the parent's scale is
        // almost zero, the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even when the local pose is kept, because the new parent changes the world pose.
    TouchPose();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && activeSelf_) PropagateActive(nowActive, true);
}

void Object::RemoveChild(Object* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, so the index refers to the list without this object: moving A to 2
    // in A, B, C leaves B, C and then gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Object* Object::FindChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name && !c->destroying_) return c;
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty part stays on the same object, so "a//b" and "/a/b" work like "a/b", and an
        // empty path returns this object.
        cur = part.empty() ? cur : cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// An object counts as a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// --- transform -------------------------------------------------------------------------------

// Versions come from one counter of the World, so the largest in the chain changes whenever
// this object's pose or an ancestor's does, re-parenting included.
void Object::TouchPose() { poseVersion_ = world_->NextPoseVersion(); }

uint64_t Object::poseVersion() const {
    uint64_t v = 0;
    for (const Object* o = this; o; o = o->parent_) v = std::max(v, o->poseVersion_);
    return v;
}

void Object::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TouchPose();
}
void Object::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    TouchPose();
}
void Object::SetLocalScale(Vec3 s) {
    localScale_ = s;
    TouchPose();
}

// Applies scale, then rotation, then translation, and repeats this in each parent. With scale 2,
// rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 Object::TransformPoint(Vec3 local) const {
    Vec3 p = Vec3::Scale(local, localScale_);
    Vec2 r = Rotate(p.xy(), localRotation_);
    Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y, p.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, so the outermost ancestor comes first. An axis scaled to
    // almost zero cannot be inverted and yields 0.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = inParent - localPosition_;
    Vec2 r = Rotate(d.xy(), -localRotation_);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(d.z, localScale_.z)};
}

// Only rotation applies, so the length is preserved whatever the scale.
Vec3 Object::TransformDirection(Vec3 localDir) const {
    Vec2 r = Rotate(localDir.xy(), rotation());
    return {r.x, r.y, localDir.z};
}

Vec2 Object::right() const { return Rotate({1, 0}, rotation()); }
Vec2 Object::up() const { return Rotate({0, 1}, rotation()); }

Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TouchPose();
}

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Object::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    TouchPose();
}

// A per-axis product that leaves out rotation, so it is not exact when a rotated child sits under
// a parent scaled unevenly.
Vec3 Object::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// --- components ------------------------------------------------------------------------------

Component* Object::AddComponentInstance(std::unique_ptr<Component> c, std::string typeName) {
    Component* raw = c.get();
    // Attached before the world is told, so object() is already valid there. The raw pointer
    // survives growth of components_, as the vector moves only the owning pointers.
    raw->Attach(this, std::move(typeName));
    components_.push_back(std::move(c));
    world_->OnComponentAdded(*raw);
    return raw;
}

void Object::MarkDestroying() {
    destroying_ = true;
    for (auto* c : children_) c->MarkDestroying();
}

void Object::DestroyComponent(Component* c) {
    if (c->internal().destroyed) return;
    world_->OnComponentRemoved(*c);
}

void Object::DropDestroyedComponents() {
    // Frees the components, so pointers to them must be gone by now; the rest keep their order.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](auto& c) { return c->internal().destroyed; }),
                      components_.end());
}

}  // namespace engine
