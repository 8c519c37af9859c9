/*
 * Keeps each node's local position, rotation and scale, and derives world values from them through
 * the parent chain. Changes to these fields end in MarkDirty, which flags the whole subtree;
 * LocalToWorldMatrix rebuilds a flagged matrix on the next read. World-space setters convert into
 * the parent's space and then go through the local ones. SetParent and Detach keep the child lists
 * and the world's root list in step with parent_.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::uint64_t g_transformVersion = 1;
}

void Transform::MarkDirty() {
    dirty_ = true;
    hasChanged = true;
    // The counter is shared by all transforms, so each marked node gets its own, higher number:
    // the first mark gives 2, and that node's first child 3.
    version_ = ++g_transformVersion;
    // Descends even into nodes already dirty, because they need a new version_ and hasChanged too.
    for (auto* c : children_) c->MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(Vector3 e) { SetLocalRotation(math::Euler(e)); }
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = math::TRS(localPosition_, localRotation_, localScale_);
        // The recursive call refreshes stale ancestors first. Without rotation or scale, a parent
        // at x = 10 and a local x of 2 give world x = 12.
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}
Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }
Quaternion Transform::Rotation() const {
    // Composed from the rotations rather than read from the matrix, so scale never distorts it.
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}
Vector3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }
// Multiplies scales axis by axis and ignores rotation, so below a rotated, unevenly scaled parent
// it is only an approximation.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

// With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}
void Transform::SetEulerAngles(Vector3 e) { SetRotation(math::Euler(e)); }
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    Vector3 lp = parent_ ? parent_->InverseTransformPoint(p) : p;
    Quaternion lq = parent_ ? glm::inverse(parent_->Rotation()) * q : q;
    SetLocalPositionAndRotation(lp, lq);
}

Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }
Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
void Transform::SetUp(Vector3 v) { SetRotation(math::FromToRotation(Vector3(0, 1, 0), v)); }
void Transform::SetForward(Vector3 v) { SetRotation(math::LookRotation(v, Vector3(0, 1, 0))); }

// The w of 1 applies the translation. TransformVector passes 0 to leave it out but keeps scale,
// while TransformDirection only rotates and so preserves length.
Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Vector3(WorldToLocalMatrix() * Vector4(p, 1)); }
Vector3 Transform::TransformDirection(Vector3 d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return glm::inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return Vector3(LocalToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return Vector3(WorldToLocalMatrix() * Vector4(v, 0)); }

void Transform::Translate(Vector3 delta, Space space) {
    // The delta is rotated but not scaled, so one unit forward is one world unit even on a scaled
    // object.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(Position() + delta);
}
void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = math::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point and turns the object by the same angle. Going from x = 3
    // around x = 1 by 180 degrees about Y ends at x = -1.
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}
void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > math::Epsilon) SetRotation(math::LookRotation(d, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Only unlinks the node: nothing is marked dirty and no component hook runs. SetParent does both
// after linking the new parent.
void Transform::Detach() {
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        parent_ = nullptr;
    } else if (auto* go = GetGameObject()) {
        go->GetWorld()->RootRemoved(go);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    GameObject* go = GetGameObject();
    bool wasActive = go->ActiveInHierarchy();
    // World values are taken before Detach, since rotation and scale are computed through parent_.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    Detach();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        go->GetWorld()->RootAdded(go);
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. A
        // zero parent axis keeps the world value to avoid dividing by zero.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        // This also marks the subtree dirty, which covers the scale written directly above.
        SetPositionAndRotation(wp, wr);
    } else {
        MarkDirty();
    }
    bool nowActive = go->ActiveInHierarchy();
    for (auto& c : go->Components()) c->OnTransformParentChanged();
    if (wasActive != nowActive) go->ActivationChanged(nowActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "role//puppet" and "role/puppet/" find the same node, and
        // an empty path returns this one.
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->GetGameObject()->Name() == seg) {
                // The first child of that name is taken for good; a same-named sibling is not
                // tried if the rest of the path fails.
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (auto* c : children_) {
        if (c->GetGameObject()->Name() == name) return c;
        // Searches a child's whole subtree before the next sibling, so a deep match in an earlier
        // branch wins over a later direct child.
        if (auto* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this node, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = GetGameObject()->GetWorld()->Roots();
        auto it = std::find(roots.begin(), roots.end(), GetGameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Clamped after the removal, so the size is the last valid slot: with three children the
    // highest index is 2, where SetAsLastSibling's huge value lands.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

std::string Transform::Path() const {
    std::string p = GetGameObject()->Name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->GetGameObject()->Name() + "/" + p;
    return p;
}

void Transform::Read(const json::Value&, LoadContext&) {}

}  // namespace engine
