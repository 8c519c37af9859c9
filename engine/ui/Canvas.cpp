/*
 * Keeps one list of enabled canvases for all worlds and works out the order and scale that each
 * canvas uses. OnEnable adds a canvas to the list; OnDisable and the destructor take it out.
 * Sorting order and scale are resolved on request by walking up through ParentCanvas, so nothing
 * is cached when the hierarchy changes. DriveRootRect turns the resulting scale into the rectangle
 * and transform of a root canvas. Settings come from Read, and a CanvasScaler on the same object
 * overwrites the scaling ones when Apply runs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Enabled canvases of every world; few, so a flat list.
std::vector<Canvas*>& ActiveList() {
    static std::vector<Canvas*> list;
    return list;
}
// Incremented before use, so the first canvas gets 1 and a sequence_ of 0 means the canvas was
// never enabled.
unsigned g_sequence = 0;

// Does nothing when c is not listed, so callers need not check first.
void Unlist(Canvas* c) {
    auto& l = ActiveList();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

Canvas::~Canvas() { Unlist(this); }

void Canvas::OnEnable() {
    // Removing first prevents a duplicate entry. A canvas enabled again moves to the back with a
    // new number, which keeps list order and Sequence() in agreement.
    Unlist(this);
    sequence_ = ++g_sequence;
    ActiveList().push_back(this);
}

void Canvas::OnDisable() { Unlist(this); }

// Appends to out without clearing it, so a caller that reuses a vector must empty it first.
void Canvas::GetActiveCanvases(const World& world, std::vector<Canvas*>& out) {
    for (Canvas* c : ActiveList())
        if (c->GetGameObject()->GetWorld() == &world && c->IsActiveAndEnabled()) out.push_back(c);
}

Canvas* Canvas::ParentCanvas() const {
    // The search starts one level up, otherwise a canvas could find itself and never count as a
    // root.
    Transform* p = GetTransform()->Parent();
    return p ? p->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs to the nearest canvas that overrides sorting, or to the root. A nested canvas with order
// 5 and no override under a root with order 2 yields 2.
int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder_;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Recurses once at most, because the root's own root is itself.
    if (root != this) return root->ScaleFactor();
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    // The floor of 1 keeps a zero or negative reference size out of the division and the
    // logarithm.
    float refW = std::max(1.0f, referenceResolution_.x), refH = std::max(1.0f, referenceResolution_.y);
    float logW = std::log2(static_cast<float>(Screen::Width()) / refW);
    float logH = std::log2(static_cast<float>(Screen::Height()) / refH);
    float m = std::clamp(match_, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. A 2560x720 screen with a 1280x720
    // reference has logs 1 and 0: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::DrivesOwnRect() const { return renderMode_ != RenderMode::WorldSpace && IsRootCanvas(); }

void Canvas::DriveRootRect(RectTransform* rt) {
    float s = ScaleFactor();
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0);
    rt->pivot_ = Vector2(0.5f);
    // At 1920x1080 with scale 1.5 the size is 1280x720 units, which the transform's scale brings
    // back to 1920x1080 pixels.
    rt->sizeDelta_ = rt->size_ = screen / s;
    rt->anchoredPosition_ = screen * 0.5f;
    Transform* t = GetTransform();
    if (t->LocalScale() != Vector3(s, s, s)) t->SetLocalScale({s, s, s});
    if (t->LocalRotation() != Quaternion(1, 0, 0, 0)) t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    Vector3 want(screen * 0.5f, 0);
    // Tolerant compare: a parent's transform may round the position on every write.
    if (glm::distance(t->Position(), want) > 1e-4f) t->SetPosition(want);
    // Read back after SetPosition, since under a parent the local position can differ from the
    // world one. The two records keep lastReference_ + anchoredPosition_ equal to lastLocal_.
    Vector3 lp = t->LocalPosition();
    rt->lastLocal_ = Vector2(lp);
    rt->lastReference_ = Vector2(lp) - rt->anchoredPosition_;
    rt->written_ = true;
}

namespace {
// Prefers "uiScaleMode" over "scaleMode". An unknown name leaves out untouched, so both callers
// ignore the result and keep their current mode.
bool ReadScaleMode(const json::Value& v, CanvasScaleMode& out) {
    std::string m = json::GetString(v, "uiScaleMode", json::GetString(v, "scaleMode"));
    if (m == "ScaleWithScreenSize") out = CanvasScaleMode::ScaleWithScreenSize;
    else if (m == "ConstantPixelSize") out = CanvasScaleMode::ConstantPixelSize;
    else return false;
    return true;
}
}  // namespace

void Canvas::Read(const json::Value& v, LoadContext&) {
    // Unlike the settings below, a missing render mode does not keep the current value but selects
    // the overlay.
    std::string mode = json::GetString(v, "renderMode", "ScreenSpaceOverlay");
    renderMode_ = mode == "WorldSpace"          ? RenderMode::WorldSpace
                  : mode == "ScreenSpaceCamera" ? RenderMode::ScreenSpaceCamera
                                                : RenderMode::ScreenSpaceOverlay;
    overrideSorting_ = json::GetBool(v, "overrideSorting", overrideSorting_);
    sortingOrder_ = json::GetInt(v, "sortingOrder", sortingOrder_);
    planeDistance = json::GetFloat(v, "planeDistance", planeDistance);
    ReadScaleMode(v, scaleMode_);
    referenceResolution_ = json::GetVec2(v, "referenceResolution", referenceResolution_);
    match_ = json::GetFloat(v, "matchWidthOrHeight", match_);
    // Goes through the setter so that a zero or negative factor becomes 1; DriveRootRect divides
    // by it.
    SetScaleFactor(json::GetFloat(v, "scaleFactor", constantScale_));
}

// Replaces all four scaling settings of the canvas. Fields changed after Awake reach it only
// through another Apply.
void CanvasScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    if (!c) return;
    c->SetScaleMode(uiScaleMode);
    c->SetReferenceResolution(referenceResolution);
    c->SetMatchWidthOrHeight(matchWidthOrHeight);
    c->SetScaleFactor(scaleFactor);
}

void CanvasScaler::Read(const json::Value& v, LoadContext&) {
    ReadScaleMode(v, uiScaleMode);
    referenceResolution = json::GetVec2(v, "referenceResolution", referenceResolution);
    matchWidthOrHeight = json::GetFloat(v, "matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = json::GetFloat(v, "scaleFactor", scaleFactor);
}

}  // namespace engine
