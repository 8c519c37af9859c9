/*
 * Steps particle systems by hand and checks how many particles live, their age and size, and the
 * play state reported. MakeSystem() gives each test the same start: eight particles a second for
 * one second, each living two seconds. No world frame runs, so time moves only through Simulate().
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
ParticleSystem* MakeSystem(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // playOnAwake is switched off only after the component was added, so a clearing stop makes
    // sure it starts empty.
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    ps->duration = 1;
    ps->loop = false;
    ps->rateOverTime = 8;
    ps->startLifetime = 2;
    ps->maxParticles = 100;
    return ps;
}
}  // namespace

TEST(ParticleSystem, EmitsAtItsRateThenDiesOutAfterItsDurationWhenNotLooping) {
    World world;
    auto* ps = MakeSystem(world.CreateGameObject("fx"));
    ps->Play();
    // Half a second at 8 per second gives 4.
    for (int i = 0; i < 2; ++i) ps->Simulate(0.25f);
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_TRUE(ps->IsPlaying());
    const Particle* buffer = ps->Particles();
    ps->Simulate(0.25f);
    // The clock reaches 1.25, but emission ends at 1.0, hence 8 particles and not 10.
    ps->Simulate(0.5f);  // past the one-second duration
    EXPECT_EQ(ps->ParticleCount(), 8);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // its particles still live
    EXPECT_EQ(ps->Particles(), buffer);  // no reallocation while running
    // At 3.25 even a particle born at 1.0 is past its two seconds.
    ps->Simulate(2.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
}

TEST(ParticleSystem, LoopingKeepsEmittingAndRespectsTheCap) {
    World world;
    auto* ps = MakeSystem(world.CreateGameObject("fx"));
    ps->loop = true;
    ps->startLifetime = 100;
    ps->maxParticles = 10;
    ps->Play();
    // Five seconds would emit 40, and with a lifetime of 100 none dies to make room, so the cap of
    // 10 decides.
    for (int i = 0; i < 20; ++i) ps->Simulate(0.25f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST(ParticleSystem, StartDelayHoldsEmissionAndParticlesAgeIntoTheirLastKeys) {
    World world;
    auto* ps = MakeSystem(world.CreateGameObject("fx"));
    ps->startDelay = 0.5f;
    ps->startSize = 2;
    ps->sizeOverLifetime = true;
    ps->sizeStart = 1;
    ps->sizeEnd = 0;
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The clock is at 0.75, less the delay of 0.5: 0.25 seconds at 8 per second are 2 particles.
    ps->Simulate(0.5f);  // a quarter second of emission after the delay
    ASSERT_EQ(ps->ParticleCount(), 2);
    ps->Simulate(1.0f);  // the first two are half way through their two-second life
    // Half way from scale 1 to 0 is 0.5, times the start size of 2.
    EXPECT_NEAR(ps->Particles()[0].size, 1.0f, 1e-5f);
    EXPECT_NEAR(ps->Particles()[0].age, 1.0f, 1e-5f);
}

TEST(ParticleSystem, ChildrenFollowPlayStopAndPauseWithChildren) {
    World world;
    GameObject* root = world.CreateGameObject("fx");
    GameObject* child = world.CreateGameObject("spark", root->GetTransform());
    auto* parent = MakeSystem(root);
    auto* sub = MakeSystem(child);
    child->SetActive(false);  // inactive children are still driven
    parent->Play(false);
    EXPECT_FALSE(sub->IsPlaying());
    parent->Play();
    EXPECT_TRUE(sub->IsPlaying());
    sub->Simulate(0.5f);
    EXPECT_GT(sub->ParticleCount(), 0);
    parent->Pause();
    EXPECT_TRUE(sub->IsPaused());
    sub->Simulate(0.5f);
    // The 4 come from the half second before the pause; the paused step added none.
    EXPECT_EQ(sub->ParticleCount(), 4);
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(sub->IsStopped());
    EXPECT_EQ(sub->ParticleCount(), 0);
}
