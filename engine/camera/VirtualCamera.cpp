/*
 * Keeps one shared list of enabled camera rigs and computes each rig's pose. OnEnable adds a rig
 * and stamps it with the next activation number; OnDisable or the destructor takes it out.
 * UpdatePose starts from the rig's own transform, then applies the follow target, then the look-at
 * target.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& Rigs() {
    static std::vector<VirtualCamera*> rigs;
    return rigs;
}
std::uint64_t g_activation = 0;
void Unregister(VirtualCamera* c) {
    auto& r = Rigs();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Rigs(); }

VirtualCamera::~VirtualCamera() {
    // A rig destroyed while still registered would leave a dangling pointer in the shared list.
    if (registered_) Unregister(this);
}

void VirtualCamera::OnEnable() {
    activation_ = ++g_activation;
    if (!registered_) Rigs().push_back(this);
    registered_ = true;
}

void VirtualCamera::OnDisable() {
    if (registered_) Unregister(this);
    registered_ = false;
}

CameraPose VirtualCamera::UpdatePose() {
    CameraPose pose;
    pose.fieldOfView = fieldOfView;
    Transform* self = GetTransform();
    pose.position = self ? self->Position() : Vector3(0);
    pose.rotation = self ? self->Rotation() : math::Identity();
    Transform* f = follow.Get();
    Transform* l = lookAt.Get();
    if (f) {
        // With the target at (10, 0, 0) turned 180 degrees about y and an offset of (0, 0, -5),
        // Target gives (10, 0, 5) and World gives (10, 0, -5).
        pose.position = offsetSpace == RigOffsetSpace::Target ? f->Position() + math::Rotate(f->Rotation(), followOffset)
                                                               : f->Position() + followOffset;
    }
    if (l) {
        // Measured from the position after the follow step, so the rig aims from where it will
        // stand. If both points coincide there is no direction and the earlier rotation stays.
        Vector3 dir = l->Position() - pose.position;
        if (math::Magnitude(dir) > math::Epsilon) {
            Vector3 up = upFromTarget ? l->Up() : math::Up();
            pose.rotation = math::LookRotation(dir, up);
        }
    }
    if (self && (f || l)) self->SetPositionAndRotation(pose.position, pose.rotation);
    return pose;
}

void VirtualCamera::Read(const json::Value& v, LoadContext& ctx) {
    priority = json::GetInt(v, "priority", priority);
    fieldOfView = json::GetFloat(v, "fieldOfView", fieldOfView);
    followOffset = json::GetVec3(v, "followOffset", followOffset);
    upFromTarget = json::GetBool(v, "upFromTarget", upFromTarget);
    std::string space = json::GetString(v, "offsetSpace", "World");
    // A missing key reads as World; an unknown word is logged and leaves the space as it was.
    if (space == "Target") offsetSpace = RigOffsetSpace::Target;
    else if (space == "World") offsetSpace = RigOffsetSpace::World;
    else Log::Error(ctx.SourceName() + ": VirtualCamera: 'offsetSpace' must be World or Target, not '" + space + "'");
    ctx.RefLater(v, "follow", [this](GameObject* g) { follow = g ? g->GetTransform() : nullptr; });
    ctx.RefLater(v, "lookAt", [this](GameObject* g) { lookAt = g ? g->GetTransform() : nullptr; });
}

}  // namespace engine
