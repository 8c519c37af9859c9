/*
 * Uploads a mesh on its first Get and returns the stored GPU copy afterwards. Each VAO records the
 * mesh's own vertex and index buffers plus the shared instance buffer, so binding the VAO sets up
 * all the inputs of an instanced draw. Entries hold a shared_ptr to their mesh until Collect finds
 * no other holder. All of this needs the GL context current.
 */
#include "render/MeshCache.h"

#include <vector>

#include "render/GL.h"

namespace render {

MeshCache::~MeshCache() {
    if (!GLLoaded()) return;
    for (auto& [k, e] : entries_) {
        gl.DeleteVertexArrays(1, &e.gpu.vao);
        gl.DeleteBuffers(1, &e.gpu.vbo);
        gl.DeleteBuffers(1, &e.gpu.ibo);
    }
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    // The address is a sound key because the entry keeps the mesh alive, so no other mesh can take
    // that address meanwhile.
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) return &it->second.gpu;

    const size_t n = mesh->vertices.size();
    // Eight floats per vertex: position, normal, uv. Missing normals or uvs stay zero.
    std::vector<float> data(n * 8, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * 8];
        d[0] = mesh->vertices[i].x;
        d[1] = mesh->vertices[i].y;
        d[2] = mesh->vertices[i].z;
        if (i < mesh->normals.size()) {
            d[3] = mesh->normals[i].x;
            d[4] = mesh->normals[i].y;
            d[5] = mesh->normals[i].z;
        }
        if (i < mesh->uvs.size()) {
            d[6] = mesh->uvs[i].x;
            d[7] = mesh->uvs[i].y;
        }
    }
    Entry e;
    e.mesh = mesh;
    GpuMesh& g = e.gpu;
    g.indexCount = static_cast<int>(mesh->indices.size());
    const engine::Bounds& b = mesh->LocalBounds();
    g.center = b.Center();
    // The radius is the length of the extents: (3, 4, 0) gives 5.
    g.radius = glm::length(b.Extents());
    if (g.radius <= 0) {  // bounds never computed: measure from the vertices
        for (const auto& v : mesh->vertices) g.radius = std::max(g.radius, glm::length(v));
        // The fallback measures distances from the origin, so the centre has to be the origin too.
        g.center = engine::Vector3(0);
    }
    gl.GenVertexArrays(1, &g.vao);
    gl.BindVertexArray(g.vao);
    gl.GenBuffers(1, &g.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    gl.GenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the VAO, so it must happen while the VAO is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    std::vector<unsigned> idx(mesh->indices.begin(), mesh->indices.end());
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                  GL_STATIC_DRAW);
    // Instance attributes 3..10 come from the shared instance buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (int k = 0; k < 8; ++k) {
        gl.EnableVertexAttribArray(3 + k);
        // Each vec4 takes 16 bytes: k = 5 is attribute 8 at byte 80 of the 128-byte instance. The
        // divisor below advances it per instance, not per vertex.
        gl.VertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(k * 16));
        gl.VertexAttribDivisor(3 + k, 1);
    }
    gl.BindVertexArray(0);
    auto [pos, ok] = entries_.emplace(mesh.get(), std::move(e));
    return &pos->second.gpu;
}

void MeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 means only the cache still holds the mesh. Erasing the entry also ends the
        // pointer Get returned for it.
        if (it->second.mesh.use_count() == 1) {
            gl.DeleteVertexArrays(1, &it->second.gpu.vao);
            gl.DeleteBuffers(1, &it->second.gpu.vbo);
            gl.DeleteBuffers(1, &it->second.gpu.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
