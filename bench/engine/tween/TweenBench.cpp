// Cost of advancing tweens: many endless transform tweens, and steady creation of short ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

static void BM_AdvanceTransformTweens(benchmark::State& state) {
    World world;
    InstallTweens(world);
    auto* sys = world.GetSystem<TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* tr = world.CreateGameObject("t")->GetTransform();
        Tweens::Move(tr, Vector3(1, 2, 3), 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) sys->Advance(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AdvanceTransformTweens)->Arg(1000);

static void BM_ShortTweenChurn(benchmark::State& state) {
    World world;
    InstallTweens(world);
    auto* sys = world.GetSystem<TweenSystem>();
    Transform* tr = world.CreateGameObject("t")->GetTransform();
    const std::vector<Vector3> way = {Vector3(1), Vector3(2, 0, 1)};
    for (auto _ : state) {
        // Ten new tweens a frame, each living six frames: the pool settles after the first frames.
        for (int i = 0; i < 5; ++i) Tweens::Scale(tr, 1.2f, 0.1f);
        for (int i = 0; i < 5; ++i) Tweens::Path(tr, way, 0.1f);
        sys->Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_ShortTweenChurn);

