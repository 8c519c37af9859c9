/*
 * Blends the settings of enabled volumes into one stack of effect values per manager. Volumes
 * enter a process-wide list when enabled and leave it when disabled or destroyed. Each late update
 * the manager picks its own world's volumes, sorts them by priority, resets the stack to defaults
 * and blends them in at the main camera's position. Stack entries are created on demand and then
 * reused, so pointers to them stay valid from frame to frame.
 */
#include "engine/pipeline/Volume.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/core/StableSort.h"

namespace engine {

namespace {
std::vector<Volume*>& Volumes() {
    static std::vector<Volume*> v;
    return v;
}
Volume::ProfileLoader& Loader() {
    static Volume::ProfileLoader loader;
    return loader;
}
void Unregister(Volume* v) {
    auto& r = Volumes();
    r.erase(std::remove(r.begin(), r.end(), v), r.end());
}
}  // namespace

void Volume::SetProfileLoader(ProfileLoader loader) { Loader() = std::move(loader); }
const std::vector<Volume*>& Volume::All() { return Volumes(); }

Volume::~Volume() {
    if (registered_) Unregister(this);
}
void Volume::OnEnable() {
    // The flag keeps a volume in the list at most once. Enable order is list order, which settles
    // ties between equal priorities.
    if (!registered_) Volumes().push_back(this);
    registered_ = true;
}
void Volume::OnDisable() {
    if (registered_) Unregister(this);
    registered_ = false;
}

float Volume::EffectiveWeight(Vector3 point) const {
    const float w = math::Clamp01(weight);
    // Global volumes skip the box test, and a zero weight needs none.
    if (isGlobal || w <= 0) return w;
    Transform* t = GetTransform();
    // The test runs in the object's space, so the box follows its position, rotation and scale.
    // With center 0 and size 2, a local x of 1 is inside and 1.2 gives weight 0; there is no fade
    // at the edge.
    Vector3 local = t ? t->InverseTransformPoint(point) : point;
    Vector3 d = glm::abs(local - center);
    Vector3 half = glm::abs(size) * 0.5f;
    return d.x <= half.x && d.y <= half.y && d.z <= half.z ? w : 0.0f;
}

void Volume::Read(const json::Value& v, LoadContext& ctx) {
    isGlobal = json::GetBool(v, "isGlobal", isGlobal);
    weight = json::GetFloat(v, "weight", weight);
    priority = json::GetFloat(v, "priority", priority);
    center = json::GetVec3(v, "center", center);
    size = json::GetVec3(v, "size", size);
    const std::string source = ctx.SourceName() + ": Volume";
    if (const json::Value* p = json::Member(v, "profile")) {
        if (p->IsObject()) {
            profile = VolumeProfile::FromJson(*p, source);
        } else if (p->IsString()) {
            std::string path = p->GetString();
            if (Loader()) profile = Loader()(path);
            if (!profile) Log::Error(source + ": profile asset '" + path + "' could not be loaded");
        } else {
            Log::Error(source + ": field 'profile' must be an object or an asset path");
        }
    }
}

VolumeComponent* VolumeStack::Get(std::string_view typeName) const {
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : it->second.value.get();
}

VolumeComponent* VolumeStack::Insert(std::unique_ptr<VolumeComponent> c) {
    Entry e;
    // The untouched twin gives Reset something to copy from after blending has changed the value.
    e.defaults = c->NewDefault();
    e.value = std::move(c);
    VolumeComponent* raw = e.value.get();
    entries_[raw->TypeName()] = std::move(e);
    return raw;
}

VolumeComponent* VolumeStack::GetOrCreate(const VolumeComponent& prototype) {
    if (VolumeComponent* c = Get(prototype.TypeName())) return c;
    // A fresh default is inserted rather than a copy of the prototype, so the volume's own
    // settings enter only through Blend and its weight.
    return Insert(prototype.NewDefault());
}

void VolumeStack::Reset() {
    for (auto& [name, e] : entries_) {
        const auto& vals = e.value->Parameters();
        const auto& defs = e.defaults->Parameters();
        // Parameters are paired by index, which relies on both objects being of the same type and
        // listing them in the same order.
        for (size_t i = 0; i < vals.size() && i < defs.size(); ++i) {
            vals[i].parameter->CopyValue(*defs[i].parameter);
            vals[i].parameter->overrideState = false;
        }
        e.value->active = true;
    }
}

void VolumeStack::Blend(const std::vector<Volume*>& volumes, Vector3 point) {
    for (const Volume* vol : volumes) {
        if (!vol->profile) continue;
        const float w = vol->EffectiveWeight(point);
        // Tested before GetOrCreate, so a volume without influence adds no entries.
        if (w <= 0) continue;
        for (const auto& comp : vol->profile->Components()) {
            if (!comp->active) continue;
            VolumeComponent* target = GetOrCreate(*comp);
            const auto& src = comp->Parameters();
            const auto& dst = target->Parameters();
            for (size_t i = 0; i < src.size() && i < dst.size(); ++i) {
                if (!src[i].parameter->overrideState) continue;
                // The running value is both the start and the result, so volumes build on each
                // other. For a linear parameter at 0, value 10 at weight 1 gives 10, then 20 at
                // weight 0.5 gives 15.
                dst[i].parameter->Interp(*dst[i].parameter, *src[i].parameter, w);
                dst[i].parameter->overrideState = true;
            }
        }
    }
}

void VolumeManager::Update(Vector3 point) {
    scratch_.clear();
    for (Volume* v : Volume::All())
        if (v->IsActiveAndEnabled() && (!world_ || v->GetGameObject()->GetWorld() == world_)) scratch_.push_back(v);
    // Ascending order lets the highest priority blend last, so at weight 1 it overrides the
    // others.
    StableSortSmall(scratch_.begin(), scratch_.end(), [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    // Without the reset, blending would start from the previous frame's result and values would
    // linger after leaving a volume.
    stack_.Reset();
    stack_.Blend(scratch_, point);
}

void VolumeManager::OnLateUpdate() {
    Camera* cam = Camera::Main();
    // With no main camera the origin is used, so global volumes still apply.
    Update(cam && cam->GetTransform() ? cam->GetTransform()->Position() : Vector3(0));
}

VolumeManager* VolumeManager::Instance() {
    World* w = World::Current();
    return w ? w->GetSystem<VolumeManager>() : nullptr;
}

}  // namespace engine
