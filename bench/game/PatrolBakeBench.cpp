// Cost of baking a monster's patrol surface on the shipped world (the generator bakes it when it
// shows the monster and again a second later): the smallest and the largest patrol reach.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/EngineModules.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

namespace {
namespace fs = std::filesystem;

// Loads the shipped scene, looks up one monster object by name and times repeated bakes of the nav
// surface on its first child. Loading and instantiating happen once, outside the timed loop. A
// scene or surface that cannot be found skips the benchmark with a message.
fs::path SceneFile() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "assets/Assets/Main/Scenes/Main.json";
}

void BM_PatrolBake(benchmark::State& state, const char* part) {
    engine::World world;
    engine::InstallEngine(world);
    std::string error;
    auto scene = engine::Prefab::FromFile(SceneFile().string(), &error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.Instantiate(*scene);
    engine::GameObject* object = engine::GameObject::Find(std::string("Main/Monster/") + part);
    // A missing object or child is passed on as null, so the one check on surface below covers
    // every failed step.
    engine::Transform* gen = object && object->GetTransform()->ChildCount() > 0 ? object->GetTransform()->GetChild(0) : nullptr;
    auto* surface = gen ? gen->GetGameObject()->GetComponent<engine::NavMeshSurface>() : nullptr;
    if (!surface) {
        state.SkipWithError("no patrol surface (is the generated world in the asset folder?)");
        return;
    }
    object->SetActive(true);
    int polygons = 0;
    for (auto _ : state) {
        if (!surface->BuildNavMesh()) {
            state.SkipWithError("bake failed");
            return;
        }
        // Overwritten by each bake, so the counter shows the last mesh and not a sum.
        polygons = surface->Data()->PolygonCount();
    }
    state.counters["polygons"] = polygons;
}
// The second argument only labels the result; the third is passed as part.
BENCHMARK_CAPTURE(BM_PatrolBake, Snakehead27, "Monster_0")->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PatrolBake, Godzilla35, "Monster_5")->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
