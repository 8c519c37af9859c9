#pragma once
// A world with the tween system and helpers to run frames of an exact binary length.
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so loop and item boundaries are hit exactly

struct TweenWorld {
    engine::World world;
    engine::TweenSystem* tweens = nullptr;
    TweenWorld() {
        engine::InstallTweens(world);
        tweens = world.GetSystem<engine::TweenSystem>();
        tweens->SetRandomSeed(7);
    }
    engine::Transform* Make(const char* name) { return world.CreateGameObject(name)->GetTransform(); }
    void Run(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

}  // namespace tween_test
