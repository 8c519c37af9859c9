// Per-frame costs of the animation, camera and volume models.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Both transitions depend on IsMoving alone; Fight is declared, but no transition uses it.
const char* kController = R"({
  "parameters": [{"name": "IsMoving", "type": "bool"}, {"name": "Fight", "type": "trigger"}],
  "clips": [{"name": "walk", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "step"}]}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "clip": "walk"}],
  "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"param": "IsMoving"}]},
                  {"from": "Walk", "to": "Idle", "conditions": [{"param": "IsMoving", "mode": "false"}]}]
})";

// Gives the walk event a receiver on the animated object. The count rises before the comparison,
// so the first event already returns true.
class Steps : public Component, public AnimationEventReceiver {
    MAROVA_COMPONENT(Steps)
public:
    int n = 0;
    bool OnAnimationEvent(const std::string&, const AnimationEventArg&) override { return ++n > 0; }
};

// 100 animators walking at 60 frames per second (an event every half second each).
void BM_AnimatorUpdate100(benchmark::State& state) {
    // The controller is parsed once, outside the timed loop, and shared by all the animators.
    World world;
    auto controller = AnimatorController::FromText(kController, "bench");
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = world.CreateGameObject("m");
        go->AddComponent<Steps>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        // Never set back to false, so the animators leave Idle early and then keep looping in
        // Walk.
        a->SetBool("IsMoving", true);
        animators.push_back(a);
    }
    // One iteration is 100 updates; divide the reported time by 100 for a single animator.
    for (auto _ : state)
        for (Animator* a : animators) a->Update(1 / 60.0f);
}
BENCHMARK(BM_AnimatorUpdate100);

// One system holding 1000 particles in world space.
void BM_ParticleSimulate1000(benchmark::State& state) {
    World world;
    auto* ps = world.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ps->simulationSpace = ParticleSimulationSpace::World;
    // 200 particles a second living 5 seconds settle at 1000, which is also the limit.
    ps->startLifetime = 5;
    ps->rateOverTime = 200;
    ps->maxParticles = 1000;
    ps->sizeOverLifetime = ps->colorOverLifetime = true;
    ps->Play();
    // 400 steps are about 6.7 seconds, longer than a lifetime, so births and deaths balance before
    // timing starts.
    for (int i = 0; i < 400; ++i) ps->Simulate(1 / 60.0f);
    for (auto _ : state) ps->Simulate(1 / 60.0f);
    state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_ParticleSimulate1000);

void BM_WorldToScreenPoint(benchmark::State& state) {
    World world;
    auto* cam = world.CreateGameObject("cam")->AddComponent<Camera>();
    cam->GetTransform()->SetPositionAndRotation({1, 2, 3}, math::Euler(10, 20, 0));
    Vector3 p(5, 1, 40);
    for (auto _ : state) {
        // A slightly different point each time keeps the compiler from computing the result once
        // and reusing it.
        p.x += 1e-4f;
        benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
    }
}
BENCHMARK(BM_WorldToScreenPoint);
}  // namespace
