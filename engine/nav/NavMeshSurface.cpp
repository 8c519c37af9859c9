/*
 * Gathers world triangles from the scene's geometry sources, moves them into the Detour frame of
 * the surface's current pose and has NavMeshData bake them. Read fills the settings from JSON, and
 * Start triggers the first bake if asked to. While registered, the surface is in the
 * NavigationSystem's list, where queries look for it. Registration and data have separate
 * lifetimes: disabling takes the surface off the list but keeps the bake, while destruction drops
 * both. Replacing or dropping a bake gives the surface a new data version.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// One counter serves all surfaces, so bakes of different surfaces never share a number. It is
// incremented before use, which leaves 0 for a surface that never had data. It is a plain integer,
// so bakes must not run on two threads at once.
std::uint64_t g_dataVersion = 0;

// A missing key counts as success and leaves the field alone. Zero, negative or non-numeric values
// are logged and the previous value stays.
bool ReadPositive(const json::Value& v, const char* key, float& field, const std::string& who) {
    const json::Value* m = json::Member(v, key);
    if (!m) return true;
    if (!m->IsNumber() || !(m->GetFloat() > 0)) {
        Log::Error(who + ": \"" + key + "\" must be a positive number; kept " + std::to_string(field));
        return false;
    }
    field = m->GetFloat();
    return true;
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() { Unregister(); }

void NavMeshSurface::Read(const json::Value& v, LoadContext&) {
    const std::string who = std::string("NavMeshSurface on '") + Name() + "'";
    if (const json::Value* c = json::Member(v, "collectObjects")) {
        // The range is checked before the cast so that the enum can hold only its three named
        // values.
        if (c->IsInt() && c->GetInt() >= 0 && c->GetInt() <= 2) {
            collectObjects = static_cast<NavCollectObjects>(c->GetInt());
        } else if (c->IsString() && std::string(c->GetString()) == "All") {
            collectObjects = NavCollectObjects::All;
        } else if (c->IsString() && std::string(c->GetString()) == "Volume") {
            collectObjects = NavCollectObjects::Volume;
        } else if (c->IsString() && std::string(c->GetString()) == "Children") {
            collectObjects = NavCollectObjects::Children;
        } else {
            Log::Error(who + ": \"collectObjects\" must be \"All\", \"Volume\" or \"Children\" (or 0..2)");
        }
    }
    if (const json::Value* m = json::Member(v, "layerMask")) {
        if (m->IsUint()) {
            layerMask = m->GetUint();
        } else if (m->IsInt()) {
            layerMask = static_cast<std::uint32_t>(m->GetInt());  // -1 is every layer
        } else if (m->IsArray()) {
            Layers& layers = GetGameObject()->GetWorld()->GetLayers();
            // The list replaces the mask instead of adding to it. Layers 0 and 3 give 1 + 8 = 9; a
            // list with only unknown names leaves 0, which matches no source.
            layerMask = 0;
            for (auto& e : m->GetArray()) {
                int layer = e.IsString() ? layers.NameToLayer(e.GetString()) : -1;
                if (layer < 0)
                    Log::Error(who + ": \"layerMask\" names an unknown layer " + json::ToString(e));
                else
                    layerMask |= 1u << layer;
            }
        } else {
            Log::Error(who + ": \"layerMask\" must be a number or a list of layer names");
        }
    }
    size = json::GetVec3(v, "size", size);
    center = json::GetVec3(v, "center", center);
    buildOnStart = json::GetBool(v, "buildOnStart", buildOnStart);
    ReadPositive(v, "agentRadius", settings.agentRadius, who);
    ReadPositive(v, "agentHeight", settings.agentHeight, who);
    ReadPositive(v, "agentMaxSlope", settings.agentMaxSlope, who);
    ReadPositive(v, "cellSize", settings.cellSize, who);
    ReadPositive(v, "cellHeight", settings.cellHeight, who);
    ReadPositive(v, "minRegionArea", settings.minRegionArea, who);
    // Zero is a valid climb, so this one is clamped instead of going through ReadPositive.
    settings.agentClimb = std::max(0.f, json::GetFloat(v, "agentClimb", settings.agentClimb));
    // At 90 degrees the cosine limit in the bake would be about 0 and vertical walls would count
    // as walkable.
    settings.agentMaxSlope = std::min(settings.agentMaxSlope, 89.9f);
}

void NavMeshSurface::Start() {
    if (buildOnStart) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
    // registered_ stays false when the world has no navigation system, so a later enable tries
    // again.
    if (registered_) return;
    if (NavigationSystem* sys = NavigationSystem::Of(GetGameObject()->GetWorld())) {
        sys->AddSurface(this);
        registered_ = true;
    } else {
        Log::Error(std::string("NavMeshSurface on '") + Name() + "': navigation is not installed in this world");
    }
}

void NavMeshSurface::OnDisable() { Unregister(); }

void NavMeshSurface::OnDestroy() {
    Unregister();
    RemoveData();
}

// Reached from OnDisable, OnDestroy and the destructor; the flag turns repeated calls into no-ops.
// The system holds a plain pointer, so skipping this would leave it with a dead surface.
void NavMeshSurface::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (GameObject* go = GetGameObject())
        if (NavigationSystem* sys = NavigationSystem::Of(go->GetWorld())) sys->RemoveSurface(this);
}

// Without data the version stays as it is, since no polygon reference can have gone stale.
void NavMeshSurface::RemoveData() {
    if (!data_) return;
    data_.reset();
    dataVersion_ = ++g_dataVersion;
}

float NavMeshSurface::DistanceToBounds(Vector3 world) const {
    if (!data_) return std::numeric_limits<float>::infinity();
    Vector3 p = data_->Frame().WorldToDetour(world);
    Vector3 pad(0, settings.agentHeight, 0);
    Vector3 lo = data_->BoundsMin() - pad, hi = data_->BoundsMax() + pad;
    // On each axis this is how far the point lies outside the box, or 0 between the two sides. A
    // point 3 beyond in x and 4 beyond in z is 5 away.
    Vector3 d = glm::max(glm::max(lo - p, p - hi), Vector3(0));
    return glm::length(d);
}

// Fills verts_ and tris_ for the bake and sets the box to bake in. Returns false when no triangle
// was kept, and the box is then meaningless.
bool NavMeshSurface::CollectGeometry(Vector3& bmin, Vector3& bmax, const NavFrame& frame) {
    verts_.clear();
    tris_.clear();
    sources_.clear();
    if (collectObjects == NavCollectObjects::Children) {
        GetGameObject()->GetComponentsInChildren<GeometrySource>(sources_);
    } else {
        for (GameObject* root : GetGameObject()->GetWorld()->Roots()) root->GetComponentsInChildren<GeometrySource>(sources_);
    }

    const bool clip = collectObjects == NavCollectObjects::Volume;
    // The default size 10 and centre (0, 2, 0) give y from -3 to 7. Mirroring z also swaps the
    // ends: local 1 to 5 becomes -5 to -1, so the Detour minimum comes from the local maximum.
    Vector3 vmin = center - size * 0.5f, vmax = center + size * 0.5f;
    // Local box to the Detour frame: z is mirrored.
    Vector3 clipMin(vmin.x, vmin.y, -vmax.z), clipMax(vmax.x, vmax.y, -vmin.z);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first kept triangle sets both corners.
    bmin = Vector3(kInf);
    bmax = Vector3(-kInf);

    for (GeometrySource* src : sources_) {
        // The active state and the layer belong to the component side of the object, hence the
        // cross-cast; a source that is not a component is skipped.
        auto* comp = dynamic_cast<Component*>(src);
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        if (!(layerMask & (1u << comp->GetGameObject()->Layer()))) continue;
        sourceVerts_.clear();
        sourceIndices_.clear();
        if (!src->AppendWorldTriangles(sourceVerts_, sourceIndices_)) continue;
        const int n = static_cast<int>(sourceVerts_.size());
        // Source indices count from the source's own first vertex. With 12 floats already stored,
        // base is 4 and source index 2 becomes 6.
        const int base = static_cast<int>(verts_.size() / 3);
        for (const Vector3& w : sourceVerts_) {
            Vector3 p = frame.WorldToDetour(w);
            verts_.insert(verts_.end(), {p.x, p.y, p.z});
        }
        bool badIndex = false;
        const size_t trisBefore = tris_.size();
        // The bound also ignores one or two leftover indices at the end.
        for (size_t t = 0; t + 2 < sourceIndices_.size(); t += 3) {
            int i0 = sourceIndices_[t], i1 = sourceIndices_[t + 1], i2 = sourceIndices_[t + 2];
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
                badIndex = true;
                continue;
            }
            const float* a = &verts_[static_cast<size_t>(base + i0) * 3];
            const float* b = &verts_[static_cast<size_t>(base + i1) * 3];
            const float* c = &verts_[static_cast<size_t>(base + i2) * 3];
            Vector3 tmin = glm::min(glm::min(Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2])), Vector3(c[0], c[1], c[2]));
            Vector3 tmax = glm::max(glm::max(Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2])), Vector3(c[0], c[1], c[2]));
            // Drops a triangle only when its bounding box misses the volume. One that sticks out
            // is kept whole, and rasterising clips it to the bake bounds.
            if (clip && (glm::any(glm::lessThan(tmax, clipMin)) || glm::any(glm::greaterThan(tmin, clipMax)))) continue;
            tris_.insert(tris_.end(), {base + i0, base + i1, base + i2});
            bmin = glm::min(bmin, tmin);
            bmax = glm::max(bmax, tmax);
        }
        // Nothing of it inside the volume: drop its vertices too.
        if (tris_.size() == trisBefore) verts_.resize(static_cast<size_t>(base) * 3);
        if (badIndex)
            Log::Error(std::string("NavMeshSurface on '") + Name() + "': geometry of '" + comp->Name() +
                       "' has triangle indices outside its vertices; those triangles were skipped");
    }
    if (tris_.empty()) return false;
    // In Volume mode the box itself is the bake area, however little of it the geometry fills.
    if (clip) {
        bmin = clipMin;
        bmax = clipMax;
    } else {
        // Room above the highest face so that its top counts as open.
        bmin.y -= settings.cellHeight;
        // Flat ground at y 0 with a cell height of 0.1 gets a box from -0.1 to 0.2, which also
        // keeps Build from refusing it as empty.
        bmax.y += settings.cellHeight * 2;
    }
    return true;
}

// Synchronous: collect, bake, then swap. The frame is taken from the transform once, so the
// vertices and the stored mesh agree on it. Either failure drops the old bake, so queries do not
// run on outdated ground.
bool NavMeshSurface::BuildNavMesh() {
    NavFrame frame;
    frame.origin = GetTransform()->Position();
    frame.rotation = GetTransform()->Rotation();
    Vector3 bmin, bmax;
    const std::string who = std::string("NavMeshSurface '") + GetTransform()->Path() + "'";
    if (!CollectGeometry(bmin, bmax, frame)) {
        RemoveData();
        Log::Error(who + ": no geometry to bake (no active GeometrySource on the layer mask" +
                   (collectObjects == NavCollectObjects::Volume ? " inside the volume)" : ")"));
        return false;
    }
    std::string error;
    auto data = NavMeshData::Build(settings, frame, verts_, tris_, bmin, bmax, &error);
    if (!data) {
        RemoveData();
        Log::Error(who + ": bake failed: " + error);
        return false;
    }
    // Frees the previous mesh, so pointers from Data() and polygon references taken earlier end
    // here. The new version on the next line is how their holders find out.
    data_ = std::move(data);
    dataVersion_ = ++g_dataVersion;
    return true;
}

}  // namespace engine
