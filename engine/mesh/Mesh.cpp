/*
 * Generates the primitive shapes as triangle lists and gives meshes their bounds, normals and
 * merging. Generators add vertices with finished normals first and then join them through Tri,
 * which uses those normals to settle the winding, so the order matters. Round shapes go through
 * Lathe for the side and Cap for flat ends. Primitive builds the whole set once, marks and names
 * it, and hands out shared const pointers. A mesh taken straight from a generator has no bounds,
 * name or primitive flag yet.
 */
#include "engine/mesh/Mesh.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a vertex and returns its index.
int Vert(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

// Adds a triangle wound so that it faces along its vertices' normals; skips degenerate ones
// (the poles of a sphere).
void Tri(Mesh& m, int a, int b, int c) {
    Vector3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
    // The cross product is twice the triangle's area long, so the test below drops triangles whose
    // area is under about 5e-8.
    Vector3 cr = glm::cross(pb - pa, pc - pa);
    if (glm::dot(cr, cr) < 1e-14f) return;
    Vector3 hint = m.normals[a] + m.normals[b] + m.normals[c];
    // Callers may pass corners in either order: if the cross product points against the summed
    // normals, swapping two corners turns the triangle round.
    if (glm::dot(cr, hint) < 0) std::swap(b, c);
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Corners must go round the rim in order, because the split runs along the diagonal a-c. Where two
// corners coincide, one half is degenerate and Tri drops it.
void Quad(Mesh& m, int a, int b, int c, int d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// Rings of (y, radius) around the y axis joined into a smooth surface; normals from the given
// per-ring centres (spheres, capsules) so caps stay round.
void Lathe(Mesh& m, const std::vector<std::array<float, 3>>& rings, int segments) {
    // ring entry: y, radius, y of the centre the normal points away from
    int base = static_cast<int>(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        auto [y, radius, cy] = rings[r];
        // Runs one step past the last segment: the final column repeats the first one's position
        // but has u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            Vector3 p(radius * std::sin(a), y, radius * std::cos(a));
            Vector3 n = math::Normalize(p - Vector3(0, cy, 0));
            // v falls from 1 at the first ring to 0 at the last, so at least two rings are needed
            // for the division.
            Vert(m, p, n, {float(s) / segments, 1.0f - float(r) / float(rings.size() - 1)});
        }
    }
    int row = segments + 1;
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // With base 0, 24 segments and row 25, ring 1 at s = 0 joins vertices 25, 26, 51 and
            // 50.
            int i0 = base + int(r) * row + s, i1 = i0 + 1, i2 = i0 + row + 1, i3 = i0 + row;
            Quad(m, i0, i1, i2, i3);
        }
}

// A flat disc at height y facing along ny (+1 or -1).
void Cap(Mesh& m, float y, float radius, float ny, int segments) {
    Vector3 n(0, ny, 0);
    // The disc has its own centre and rim vertices, not the side's, so the edge between them stays
    // sharp.
    int c = Vert(m, {0, y, 0}, n, {0.5f, 0.5f});
    int first = static_cast<int>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        Vert(m, {radius * std::sin(a), y, radius * std::cos(a)}, n,
             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) Tri(m, c, first + s, first + s + 1);
}

std::shared_ptr<const Mesh> Shared(Mesh m, const char* name) {
    m.name = name;
    // Bounds are measured here because the generators leave them empty and the result is const for
    // everyone who gets it.
    m.RecalculateBounds();
    auto p = std::make_shared<Mesh>(std::move(m));
    return p;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not zero; otherwise a mesh lying away from the origin would have
    // bounds stretched to include it.
    bounds_.min = bounds_.max = vertices[0];
    for (auto& v : vertices) {
        bounds_.min = glm::min(bounds_.min, v);
        bounds_.max = glm::max(bounds_.max, v);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised on purpose: its length is twice the area, so a triangle twice as large
        // pulls the shared normal twice as hard.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = math::Normalize(n);
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m) {
    // Taken before anything is added, so the other mesh's indices shift past the vertices already
    // here: with 24 present, its index 0 becomes 24.
    int base = static_cast<int>(vertices.size());
    // Under a scale of (2, 1, 1) a normal (1, 1, 0) must become (0.5, 1, 0) to stay square to the
    // surface, which the plain matrix would not give. The matrix has to be invertible.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vector3(m * Vector4(other.vertices[i], 1)));
        // Missing normals and uvs get fill-in values so that the three arrays stay the same
        // length.
        normals.push_back(i < other.normals.size() ? math::Normalize(nm * other.normals[i]) : Vector3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0));
    }
    // A mirroring transform flips the winding; keep triangles facing outwards.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (flip ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (flip ? 1 : 2)]);
    }
    RecalculateBounds();
}

Mesh Mesh::HexPrism(bool flatTop) {
    Mesh m;
    std::array<Vector3, 6> corner;
    for (int k = 0; k < 6; ++k) {
        // Without the offset corner 0 lies at angle 0, on +z. With 30 degrees added, corners 5 and
        // 0 sit at 330 and 30, so an edge faces +z.
        float a = (60.0f * k + (flatTop ? 30.0f : 0.0f)) * math::Deg2Rad;
        corner[k] = {std::sin(a), 0, std::cos(a)};
    }
    for (float side : {1.0f, -1.0f}) {
        Vector3 n(0, side, 0);
        int c = Vert(m, {0, 0.5f * side, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(m.vertices.size());
        for (auto& p : corner) Vert(m, p + Vector3(0, 0.5f * side, 0), n, {0.5f + 0.5f * p.x, 0.5f + 0.5f * p.z});
        for (int k = 0; k < 6; ++k) Tri(m, c, first + k, first + (k + 1) % 6);
    }
    for (int k = 0; k < 6; ++k) {
        Vector3 p0 = corner[k], p1 = corner[(k + 1) % 6];
        // The sum of two neighbouring corners points at the middle of their edge, which is the
        // flat side's normal. Each side has its own four vertices to keep the edges hard.
        Vector3 n = math::Normalize(p0 + p1);
        int a = Vert(m, p0 + Vector3(0, 0.5f, 0), n, {0, 1});
        int b = Vert(m, p1 + Vector3(0, 0.5f, 0), n, {1, 1});
        int c = Vert(m, p1 - Vector3(0, 0.5f, 0), n, {1, 0});
        int d = Vert(m, p0 - Vector3(0, 0.5f, 0), n, {0, 0});
        Quad(m, a, b, c, d);
    }
    return m;
}

Mesh Mesh::Box() {
    Mesh m;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int ax = 0; ax < 3; ++ax)
        for (float s : {1.0f, -1.0f}) {
            // Taking the axes in cyclic order gives two directions that span the face: for ax = 1
            // the normal is y, u is z and v is x. On the negative side Tri turns the winding.
            Vector3 n = axes[ax] * s, u = axes[(ax + 1) % 3], v = axes[(ax + 2) % 3];
            Vector3 c = n * 0.5f;
            int a = Vert(m, c - 0.5f * u - 0.5f * v, n, {0, 0});
            int b = Vert(m, c + 0.5f * u - 0.5f * v, n, {1, 0});
            int cc = Vert(m, c + 0.5f * u + 0.5f * v, n, {1, 1});
            int d = Vert(m, c - 0.5f * u + 0.5f * v, n, {0, 1});
            Quad(m, a, b, cc, d);
        }
    return m;
}

Mesh Mesh::Sphere(int longitude, int latitude) {
    Mesh m;
    std::vector<std::array<float, 3>> rings;
    for (int r = 0; r <= latitude; ++r) {
        // Goes from the top pole to the bottom one. Pole rings have radius about 0, so one
        // triangle of each quad there is degenerate and skipped.
        float phi = kPi * r / latitude;
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), 0});
    }
    Lathe(m, rings, longitude);
    return m;
}

Mesh Mesh::Cylinder(int segments) {
    Mesh m;
    Lathe(m, {{1, 0.5f, 1}, {-1, 0.5f, -1}}, segments);
    // The side's normals must stay horizontal.
    for (auto& n : m.normals) n = math::Normalize(Vector3(n.x, 0, n.z));
    // The caps come after the loop above, which would reduce their vertical normals to nothing.
    Cap(m, 1, 0.5f, 1, segments);
    Cap(m, -1, 0.5f, -1, segments);
    return m;
}

Mesh Mesh::Cone(int segments) {
    Mesh m;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments, am = 0.5f * (a0 + a1);
        // The slope runs along (r sin a, -h, r cos a); its dot product with this vector is r*h -
        // h*r = 0, so the normal is square to the side.
        auto normalAt = [&](float a) { return math::Normalize(Vector3(h * std::sin(a), r, h * std::cos(a))); };
        // The tip has no single normal, so each segment gets its own apex vertex with the normal
        // of its middle angle.
        int apex = Vert(m, {0, 0.5f, 0}, normalAt(am), {0.5f, 1});
        int b0 = Vert(m, {r * std::sin(a0), -0.5f, r * std::cos(a0)}, normalAt(a0), {float(s) / segments, 0});
        int b1 = Vert(m, {r * std::sin(a1), -0.5f, r * std::cos(a1)}, normalAt(a1), {float(s + 1) / segments, 0});
        Tri(m, apex, b0, b1);
    }
    Cap(m, -0.5f, r, -1, segments);
    return m;
}

Mesh Mesh::Capsule(int longitude, int capRings) {
    Mesh m;
    std::vector<std::array<float, 3>> rings;
    for (int i = 0; i <= capRings; ++i) {
        float phi = 0.5f * kPi * i / capRings;
        rings.push_back({0.5f + 0.5f * std::cos(phi), 0.5f * std::sin(phi), 0.5f});
    }
    // Starts again at the equator, this time around the lower centre. The last upper ring and this
    // first one both have radius 0.5, and Lathe's strip between them is the straight wall.
    for (int i = 0; i <= capRings; ++i) {
        float phi = 0.5f * kPi + 0.5f * kPi * i / capRings;
        rings.push_back({-0.5f + 0.5f * std::cos(phi), 0.5f * std::sin(phi), -0.5f});
    }
    Lathe(m, rings, longitude);
    return m;
}

Mesh Mesh::Plane(int cells) {
    Mesh m;
    const Vector3 n(0, 1, 0);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            Vert(m, {-5.0f + 10.0f * x / cells, 0, -5.0f + 10.0f * z / cells}, n, {float(x) / cells, float(z) / cells});
    // Ten cells need 11 vertices a side, so vertex i + row lies one step further along z.
    int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int i = z * row + x;
            Quad(m, i, i + 1, i + row + 1, i + row);
        }
    return m;
}

bool Mesh::IsPrimitiveName(std::string_view name) {
    // These names must match the table in Primitive; checking here does not build the meshes.
    for (const char* n : {"HexPrism", "HexPrismFlat", "Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane"})
        if (name == n) return true;
    return false;
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    // Built on first use and shared by every filter and collider afterwards.
    static const auto table = [] {
        // The lambda may set the private flag because it is written inside a member function.
        auto mark = [](Mesh m, const char* n) {
            m.primitive_ = true;
            return Shared(std::move(m), n);
        };
        return std::array<std::shared_ptr<const Mesh>, 8>{mark(HexPrism(false), "HexPrism"),
                                                          mark(HexPrism(true), "HexPrismFlat"),
                                                          mark(Box(), "Box"),
                                                          mark(Sphere(), "Sphere"),
                                                          mark(Cylinder(), "Cylinder"),
                                                          mark(Cone(), "Cone"),
                                                          mark(Capsule(), "Capsule"),
                                                          mark(Plane(), "Plane")};
    }();
    for (auto& m : table)
        if (m->name == name) return m;
    Log::Error("Mesh: unknown primitive \"" + std::string(name) +
               "\" (expected HexPrism, HexPrismFlat, Box, Sphere, Cylinder, Cone, Capsule or Plane)");
    return nullptr;
}

}  // namespace engine
