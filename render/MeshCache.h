#pragma once
// GPU copies of meshes: each mesh is uploaded once (VBO + IBO + a VAO that also reads the shared
// per-instance buffer) and kept while someone still holds the mesh.
#include <memory>
#include <unordered_map>

#include "engine/mesh/Mesh.h"

namespace render {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    float radius = 0;  // of the local bounds, around their centre
    engine::Vector3 center{0};
};

class MeshCache {
public:
    // instanceBuffer: the buffer holding per-instance attributes (bound into each VAO).
    explicit MeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~MeshCache();
    const GpuMesh* Get(const std::shared_ptr<const engine::Mesh>& mesh);
    // Frees meshes nobody else holds any more (every few seconds is enough).
    void Collect();
    size_t Size() const { return entries_.size(); }

    // Per-instance layout: model matrix (4 vec4), normal matrix rows (3 vec4), colour (vec4).
    static constexpr int kInstanceFloats = 32;

private:
    struct Entry {
        std::shared_ptr<const engine::Mesh> mesh;
        GpuMesh gpu;
    };
    unsigned instanceBuffer_;
    std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace render
