// Cost of rebuilding one region's surface at run time, and of moving its monsters each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Radius of the sphere that the ground, the rocks and the agents' positions are all built on.
constexpr float kRadius = 73.4f;

// Turns flat offsets into points on the sphere. The rotation takes the up axis to normal, and the
// point on the tangent plane is then pulled back to the radius, so 0, 0 is the patch centre and an
// offset of 20 ends about 19.3 to the side.
struct PatchFrame {
    Vector3 normal = glm::normalize(Vector3(0.3f, 1, -0.4f));
    Quaternion rotation = math::FromToRotation(Vector3(0, 1, 0), normal);
    Vector3 OnSphere(float u, float v) const { return glm::normalize(rotation * Vector3(u, kRadius, v)) * kRadius; }
};

// A 40 x 40 patch of sphere with a few rocks standing on it.
class BenchPatch : public Component, public GeometrySource {
    MAROVA_COMPONENT(BenchPatch)
public:
    PatchFrame frame;
    bool AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const override {
        const int cells = 40;
        // The step is 1, which makes 41 x 41 vertices and 3200 ground triangles.
        const float half = 20, step = 2 * half / cells;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) verts.push_back(frame.OnSphere(-half + i * step, -half + j * step));
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // a is the cell's first corner and a + cells + 1 the one a row further: the first
                // cell uses 0, 41, 1 and 1, 41, 42.
                int a = j * (cells + 1) + i;
                indices.insert(indices.end(), {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
            }
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (int r = 0; r < 6; ++r) {
            // Rocks stand 5 apart on alternating sides. They are centred at the radius and reach 2
            // below it, so their bases stay under the ground even where it curves away.
            Vector3 c(-12.f + 5.f * r, kRadius, (r % 2 ? 6.f : -6.f));
            int base = static_cast<int>(verts.size());
            // The bits of k choose the signs of x, y and z: corner 5 is +1.5, -2, +1.5. The face
            // table above uses this numbering.
            for (int k = 0; k < 8; ++k)
                verts.push_back(frame.rotation * (c + Vector3((k & 1) ? 1.5f : -1.5f, (k & 2) ? 2.f : -2.f, (k & 4) ? 1.5f : -1.5f)));
            for (auto& f : faces)
                indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        }
        return true;
    }
};

struct BenchWorld {
    World world;
    PatchFrame frame;
    NavMeshSurface* surface = nullptr;
    // The ground must exist before BuildNavMesh collects it. BenchPatch returns world positions
    // straight from its frame, so the region's transform does not move them.
    BenchWorld() {
        InstallNavigation(world);
        GameObject* region = world.CreateGameObject("Region");
        region->GetTransform()->SetPositionAndRotation(frame.normal * kRadius, frame.rotation);
        world.CreateGameObject("Ground", region->GetTransform())->AddComponent<BenchPatch>()->frame = frame;
        surface = region->AddComponent<NavMeshSurface>();
        // The surface is built only by explicit calls, so stepping the world later does not start
        // another build.
        surface->buildOnStart = false;
        surface->settings.cellSize = 0.25f;
        surface->settings.cellHeight = 0.1f;
        surface->BuildNavMesh();
    }
};

// The first build happens in the constructor, outside the timing; each iteration repeats it over
// unchanged geometry.
void BM_NavRebuildPatch(benchmark::State& state) {
    BenchWorld bw;
    for (auto _ : state) benchmark::DoNotOptimize(bw.surface->BuildNavMesh());
}
BENCHMARK(BM_NavRebuildPatch)->Unit(benchmark::kMillisecond);

void BM_NavStepAgents(benchmark::State& state) {
    BenchWorld bw;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* body = bw.world.CreateGameObject("Body");
        // Rows of ten, one unit apart: agent 13 starts at -12, -14.
        body->GetTransform()->SetPosition(bw.frame.OnSphere(-15.f + i % 10, -15.f + i / 10));
        agents.push_back(body->AddComponent<NavMeshAgent>());
    }
    // The test uses the old value and the side uses the incremented one. Targets are set at step 0
    // on the -15 side and at step 120 on the +15 side, so the agents turn around every two
    // simulated seconds.
    int frame = 0;
    for (auto _ : state) {
        // New patrol points now and then, as the monsters pick them.
        if (frame++ % 120 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination(bw.frame.OnSphere((frame / 120 % 2 ? 15.f : -15.f) + i % 5, 12.f - i % 7));
        // Times a whole world frame, not only the agents' share of it.
        bw.world.Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_NavStepAgents)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
