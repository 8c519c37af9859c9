// One fixed physics step over a world the size of the game's: 600 static hex-prism tiles, 300 static
// box triggers and one moving body gliding over them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Counts what the step reports, to show the body really meets tiles and triggers.
class ReportCounter : public Component {
    MAROVA_COMPONENT(ReportCounter)
public:
    long triggers = 0, stays = 0;
    void OnTriggerEnter(Collider*) override { ++triggers; }
    void OnTriggerExit(Collider*) override { ++triggers; }
    void OnCollisionStay(const Collision&) override { ++stays; }
};

void BM_PhysicsStep600Tiles300Triggers(benchmark::State& state) {
    World world;
    RegisterPhysicsComponents(world.Registry());
    InstallPhysics(world);
    auto* physics = world.GetSystem<PhysicsWorld>();
    auto tile = Mesh::Primitive("HexPrism");
    const float dx = 1.7320508f, dz = 1.5f;
    for (int i = 0; i < 600; ++i) {
        int row = i / 30, col = i % 30;
        GameObject* go = world.CreateGameObject("Tile");
        go->SetLayer(8);
        go->GetTransform()->SetPosition({col * dx + (row % 2) * dx * 0.5f, 0, row * dz});
        go->AddComponent<MeshCollider>()->SetSharedMesh(tile);
    }
    for (int i = 0; i < 300; ++i) {
        int row = i / 15, col = i % 15;
        GameObject* go = world.CreateGameObject("Trigger");
        go->SetLayer(9);
        go->GetTransform()->SetPosition({col * 2 * dx, 1.0f, row * 2 * dz});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1, 1});
    }
    GameObject* boat = world.CreateGameObject("Boat");
    boat->SetLayer(6);
    boat->GetTransform()->SetPosition({5, 1.0f, 5});  // resting on the tiles' tops, through the triggers
    boat->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* rb = boat->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    auto* counter = boat->AddComponent<ReportCounter>();
    physics->Sync();
    for (int i = 0; i < 50; ++i) physics->OnFixedStep(0.02f);  // settle the broadphase

    int frame = 0;
    for (auto _ : state) {
        // Circles over the tiles, in and out of triggers.
        float a = 0.05f * float(frame++);
        rb->SetVelocity({4 * std::cos(a), rb->Velocity().y, 4 * std::sin(a)});
        physics->OnFixedStep(0.02f);
    }
    state.counters["objects"] = physics->ObjectCount();
    state.counters["triggerReports"] =
        benchmark::Counter(double(counter->triggers), benchmark::Counter::kAvgIterations);
    state.counters["stayReports"] = benchmark::Counter(double(counter->stays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep600Tiles300Triggers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
