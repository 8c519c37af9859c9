/*
 * Works out a UI rectangle on demand: Sync derives size and local position from the parent's
 * rectangle and the anchors, and the size, position and corner queries run it before they answer.
 * Reading the parent's rectangle syncs the parent first, so ancestors settle before their
 * children. Setters sync before a change, to absorb any direct move of the Transform, and again
 * after it, to write the result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform()->Parent();
    return p ? p->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks a point between the anchors: anchors 0 and 1 with pivot 0.5 give 0.5, which
    // in a parent spanning -100 to 100 is 0.
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(pr.x, pr.y) + Vector2(pr.width, pr.height) * anchor;
}

void RectTransform::Sync() const {
    Transform* t = GetTransform();
    // A canvas that drives its own rectangle takes over here, and the anchor maths below is
    // skipped.
    if (Canvas* own = GetComponent<Canvas>(); own && own->DrivesOwnRect()) {
        own->DriveRootRect(const_cast<RectTransform*>(this));
        return;
    }
    // Without a parent rectangle this stays zero, so the size is just sizeDelta_ and the reference
    // is the origin.
    Rect pr{};
    if (RectTransform* parent = ParentRect()) pr = parent->GetRect();
    // Parent width 200, anchors 0.25 to 0.75 and a delta of 10 give 200 * 0.5 + 10 = 110.
    size_ = Vector2(pr.width, pr.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
    Vector2 ref = AnchorReference(pr);
    Vector3 lp = t->LocalPosition();
    // Someone moved the Transform since we last wrote it: the anchored position follows.
    if (written_ && (lp.x != lastLocal_.x || lp.y != lastLocal_.y)) anchoredPosition_ = Vector2(lp.x, lp.y) - lastReference_;
    // A direct move was measured from the old reference and is applied to the new one here, so a
    // parent resize in between still shifts the rectangle.
    Vector2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition({want.x, want.y, lp.z});
    lastLocal_ = want;
    lastReference_ = ref;
    written_ = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this first Sync, a pending direct move would be noticed by the second one and
    // overwrite v.
    Sync();
    anchoredPosition_ = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Sync();
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - OffsetMin();
    sizeDelta_ -= change;
    // Keeps the upper-right edge still. With pivot 0.5, size 100 and position 0, moving the lower
    // edge from -50 to -70 gives size 120 and position -10, so the upper edge stays at 50.
    anchoredPosition_ += change * (Vector2(1) - pivot_);
    Sync();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Sync();
}
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr{};
    if (RectTransform* parent = ParentRect()) pr = parent->GetRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    // Takes off what the anchors already contribute: size 150 in a parent of 200 with anchors 0
    // and 1 needs a delta of -50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

Vector2 RectTransform::Size() const {
    Sync();
    return size_;
}

Rect RectTransform::GetRect() const {
    Sync();
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = GetRect();
    c[0] = {r.x, r.y, 0};
    c[1] = {r.x, r.y + r.height, 0};
    c[2] = {r.x + r.width, r.y + r.height, 0};
    c[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    // Read after GetLocalCorners, whose Sync may have just rewritten the local position behind
    // this matrix.
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) c[i] = Vector3(m * Vector4(c[i], 1));
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Read(const json::Value& v, LoadContext&) {
    anchorMin_ = json::GetVec2(v, "anchorMin", anchorMin_);
    anchorMax_ = json::GetVec2(v, "anchorMax", anchorMax_);
    pivot_ = json::GetVec2(v, "pivot", pivot_);
    sizeDelta_ = json::GetVec2(v, "sizeDelta", sizeDelta_);
    anchoredPosition_ = json::GetVec2(v, "anchoredPosition", anchoredPosition_);
    // Makes the next Sync write the loaded anchored position instead of taking the Transform's
    // current position for a direct move.
    written_ = false;
}

}  // namespace engine
