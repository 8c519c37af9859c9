/*
 * Moves the object it sits on to the pose of the best virtual camera. ManualUpdate picks a rig,
 * starts a blend or a cut when the pick differs from active_, then asks the rig for its pose,
 * mixes that with the saved from_ pose while blending, and writes the result to the transform and
 * the Camera beside it. Enabled brains also sit in a shared list that AllBrains reads.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {
std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}
void Unregister(CameraBrain* b) {
    auto& r = Brains();
    r.erase(std::remove(r.begin(), r.end(), b), r.end());
}
}  // namespace

CameraBrain::~CameraBrain() {
    if (registered_) Unregister(this);
}

void CameraBrain::OnEnable() {
    if (!registered_) Brains().push_back(this);
    registered_ = true;
}

void CameraBrain::OnDisable() {
    if (registered_) Unregister(this);
    registered_ = false;
}

void CameraBrain::AllBrains(std::vector<CameraBrain*>& out) {
    out.clear();
    for (CameraBrain* b : Brains())
        if (b->IsActiveAndEnabled()) out.push_back(b);
}

VirtualCamera* CameraBrain::PickRig() const {
    World* world = GetGameObject() ? GetGameObject()->GetWorld() : nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::All()) {
        if (!v->IsActiveAndEnabled() || v->GetGameObject()->GetWorld() != world) continue;
        // On equal priority the rig with the higher activation serial wins, so two rigs at
        // priority 10 do not depend on their order in the list.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationSerial() > best->ActivationSerial()))
            best = v;
    }
    return best;
}

float CameraBrain::BlendProgress() const {
    // Also keeps the division below away from a zero duration.
    if (!blending_ || blendDuration_ <= 0) return 1;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

CameraPose CameraBrain::CurrentPose() const {
    CameraPose p;
    if (Transform* t = GetTransform()) {
        p.position = t->Position();
        p.rotation = t->Rotation();
    }
    // Without a Camera on the object the pose keeps its default field of view.
    if (auto* cam = GetComponent<Camera>()) p.fieldOfView = cam->fieldOfView;
    return p;
}

void CameraBrain::Apply(const CameraPose& pose) {
    if (Transform* t = GetTransform()) t->SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* rig = PickRig();
    if (rig != active_.Get()) {
        // The first rig ever seen is a cut; later changes ease from wherever the camera is now, which
        // also covers a change in the middle of a blend.
        if (rig && hadRig_ && blendStyle != CameraBlendStyle::Cut && blendTime > 0) {
            from_ = CurrentPose();
            blending_ = true;
            blendElapsed_ = 0;
            // Copied, so changing blendTime during a blend affects only the next one.
            blendDuration_ = blendTime;
        } else {
            blending_ = false;
        }
        active_ = rig;
        // Stays set when all rigs go away, so a rig that appears later blends from where the
        // camera was left instead of cutting.
        if (rig) hadRig_ = true;
    }
    if (!rig) {
        blending_ = false;
        return;
    }
    // Asked for on every update, blending or not, so a blend heads for where the rig is now, not
    // where it was when the blend began.
    CameraPose target = rig->UpdatePose();
    if (blending_) {
        // A negative dt must not run the blend backwards.
        blendElapsed_ += std::max(dt, 0.0f);
        float t = BlendProgress();
        if (t >= 1) {
            blending_ = false;
        } else {
            // The ease curve starts and ends with zero slope: t = 0.25 gives 0.0625 * 2.5 = 0.156,
            // and t = 0.5 gives 0.5.
            float k = blendStyle == CameraBlendStyle::EaseInOut ? t * t * (3 - 2 * t) : t;
            target.position = math::LerpUnclamped(from_.position, target.position, k);
            target.rotation = math::Slerp(from_.rotation, target.rotation, k);
            target.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * k;
        }
    }
    Apply(target);
}

void CameraBrain::Read(const json::Value& v, LoadContext& ctx) {
    blendTime = json::GetFloat(v, "blendTime", blendTime);
    ignoreTimeScale = json::GetBool(v, "ignoreTimeScale", ignoreTimeScale);
    // The default here is EaseInOut, not the current value as for the fields above, so a missing
    // key resets the style. An unknown name logs an error and leaves the style as it was.
    std::string style = json::GetString(v, "blendStyle", "EaseInOut");
    if (style == "EaseInOut") blendStyle = CameraBlendStyle::EaseInOut;
    else if (style == "Linear") blendStyle = CameraBlendStyle::Linear;
    else if (style == "Cut") blendStyle = CameraBlendStyle::Cut;
    else Log::Error(ctx.SourceName() + ": CameraBrain: 'blendStyle' must be EaseInOut, Linear or Cut, not '" + style + "'");
}

}  // namespace engine
