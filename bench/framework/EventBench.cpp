// Event bus cost: Fire + queued delivery of a pooled event to three subscribers, and FireNow.
// Heap allocations are counted by the program-wide counting allocator and reported per event
// (the target in steady state is zero).
#include <benchmark/benchmark.h>

#include "app/runner/AllocCounter.h"
#include "engine/scene/World.h"
#include "framework/event/EventManager.h"

namespace {

struct HitEventArgs : framework::EventArgs<HitEventArgs> {
    int damage = 0;
    void Clear() override { damage = 0; }
};

struct Listener {
    long long total = 0;
    void OnHit(void*, const HitEventArgs& e) { total += e.damage; }
};

struct Setup {
    engine::World world;
    framework::EventManager* events = world.AddSystem(std::make_unique<framework::EventManager>());
    Listener a, b, c;
    Setup() {
        events->Subscribe(&a, &Listener::OnHit);
        events->Subscribe(&b, &Listener::OnHit);
        events->Subscribe(&c, &Listener::OnHit);
        // Warm the pool and the queue so the measured loop is steady state.
        for (int i = 0; i < 64; ++i) events->Fire(nullptr, HitEventArgs::Acquire());
        events->Update();
    }
};

void BM_FireAndDispatch(benchmark::State& state) {
    Setup s;
    long long before = static_cast<long long>(marova::app::AllocationCount());
    for (auto _ : state) {
        auto* e = HitEventArgs::Acquire();
        e->damage = 1;
        s.events->Fire(nullptr, e);
        s.events->Update();
    }
    long long allocs = static_cast<long long>(marova::app::AllocationCount()) - before;
    state.counters["allocs_per_event"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(s.a.total + s.b.total + s.c.total);
}
BENCHMARK(BM_FireAndDispatch);

void BM_FireNow(benchmark::State& state) {
    Setup s;
    long long before = static_cast<long long>(marova::app::AllocationCount());
    for (auto _ : state) {
        auto* e = HitEventArgs::Acquire();
        e->damage = 1;
        s.events->FireNow(nullptr, e);
    }
    long long allocs = static_cast<long long>(marova::app::AllocationCount()) - before;
    state.counters["allocs_per_event"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(s.a.total);
}
BENCHMARK(BM_FireNow);

// A frame's burst: 32 events queued, then one delivery pass.
void BM_FrameBurst32(benchmark::State& state) {
    Setup s;
    long long before = static_cast<long long>(marova::app::AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) s.events->Fire(nullptr, HitEventArgs::Acquire());
        s.events->Update();
    }
    long long allocs = static_cast<long long>(marova::app::AllocationCount()) - before;
    state.counters["allocs_per_event"] = static_cast<double>(allocs) / (32.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameBurst32);

}  // namespace
