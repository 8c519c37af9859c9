/*
 * Plays a particle system for as long as its entity is shown and moves it along with a target.
 * OnInit finds the systems, OnShow reads the follower record and starts playback, OnUpdate copies
 * the target's pose, and OnHide undoes it for the next show. The self-hiding kind adds a timer
 * that asks the entity manager to hide it. The pause flag stops both the following and the timer.
 */
#include "game/world/EntityParticle.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "framework/entity/EntityManager.h"
#include "game/shell/GameEntry.h"

namespace Marova {

void FollowTransform(engine::Transform* self, const EntityDataFollower& follower) {
    engine::Transform* target = follower.Follow.Get();
    // A target that is gone leaves the effect at its last pose.
    if (!target) return;
    self->SetPositionAndRotation(target->Position() + follower.Offset, target->Rotation());
}

void EntityParticle::OnInit(framework::UserData* userData) {
    EntityLogicEx::OnInit(userData);
    ps = GetGameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void EntityParticle::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    entityDataFollower = dynamic_cast<EntityDataFollower*>(m_EntityData.get());
    if (!entityDataFollower) return;  // the asset's own play-on-show decides
    GetGameObject()->GetTransform()->SetLocalScale(entityDataFollower->Scale);
    if (ps) ps->Play(true);
}

void EntityParticle::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!pause) FollowTarget();
}

void EntityParticle::FollowTarget() {
    if (entityDataFollower) FollowTransform(GetGameObject()->GetTransform(), *entityDataFollower);
}

void EntityParticle::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    // This raw pointer reaches into the show record, so it must not outlive the show.
    entityDataFollower = nullptr;
    GetGameObject()->GetTransform()->SetLocalScale(engine::Vector3(1));
    pauseTime = 0;
    pause = false;
    if (ps) ps->Stop(true);
}

void EntityParticle::Pause() {
    pause = true;
    if (!ps) return;
    ps->Pause(true);
    pauseTime = ps->Time();
}

void EntityParticle::Resume() {
    pause = false;
    // Playing a paused system continues from where it stood.
    if (ps) ps->Play(true);
}

void EntityParticleAutoHide::OnInit(framework::UserData* userData) {
    EntityParticle::OnInit(userData);
    GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(pss, true);
}

void EntityParticleAutoHide::OnShow(framework::UserData* userData) {
    EntityParticle::OnShow(userData);
    hideTime = ps ? ps->duration : 0;
    for (const engine::ParticleSystem* p : pss) hideTime = std::max(hideTime, p->duration);
    // A positive particleLoopTime wins even when it is shorter: systems of 1 s and 2.5 s give 2.5,
    // but a loop time of 1.5 gives 1.5.
    if (entityDataFollower && entityDataFollower->particleLoopTime > 0) hideTime = entityDataFollower->particleLoopTime;
}

void EntityParticleAutoHide::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityParticle::OnUpdate(elapseSeconds, realElapseSeconds);
    // Paused time does not count towards the lifetime.
    if (pause) return;
    timer += elapseSeconds;
    if (timer > hideTime && GameEntry::Entity && GetEntity()) GameEntry::Entity->HideEntity(GetEntity());
}

void EntityParticleAutoHide::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityParticle::OnHide(isShutdown, userData);
    hideTime = 0;
    timer = 0;
}

}  // namespace Marova
