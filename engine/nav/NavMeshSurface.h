#pragma once
// A baked walkable surface for one area (one per region on the sphere). It collects the triangles of
// the GeometrySource components under it (or of the chosen layers inside its box), bakes them in its own
// local frame, whose +y the scene sets to the sphere normal of the patch, and can be rebuilt at run time
// when the area's geometry changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

class GeometrySource;

enum class NavCollectObjects { All = 0, Volume = 1, Children = 2 };

class NavMeshSurface : public Component {
    MAROVA_COMPONENT(NavMeshSurface)
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavCollectObjects collectObjects = NavCollectObjects::Children;
    std::uint32_t layerMask = LayerMask::Everything;
    // The collection box in local space (Volume mode); it also bounds the bake there.
    Vector3 size{10, 10, 10};
    Vector3 center{0, 2, 0};
    bool buildOnStart = true;
    NavBuildSettings settings;

    // Collects the geometry now and bakes it (synchronous). On failure the old data is dropped,
    // an error line names the surface and false comes back.
    bool BuildNavMesh();
    void RemoveData();
    bool HasData() const { return data_ != nullptr; }
    const NavMeshData* Data() const { return data_.get(); }
    // Changes on every build or removal, so agents know their polygon references went stale.
    std::uint64_t DataVersion() const { return dataVersion_; }
    // Distance from a world point to the baked box (0 inside; the box is padded by the agent height
    // vertically). Infinity without data.
    float DistanceToBounds(Vector3 world) const;

    void Read(const json::Value& value, LoadContext& ctx) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CollectGeometry(Vector3& bmin, Vector3& bmax, const NavFrame& frame);
    void Unregister();

    std::unique_ptr<NavMeshData> data_;
    std::uint64_t dataVersion_ = 0;
    bool registered_ = false;
    // Build scratch, kept between rebuilds.
    std::vector<float> verts_;
    std::vector<int> tris_;
    std::vector<Vector3> sourceVerts_;
    std::vector<int> sourceIndices_;
    std::vector<GeometrySource*> sources_;
};

}  // namespace engine
