#pragma once
// Particle effects shown as entities: they follow a transform when their record says so, and the
// self-hiding kind hides itself after its longest system's duration (or a forced lifetime).
#include <vector>

#include "game/world/EntityLogicEx.h"

namespace engine {
class ParticleSystem;
}

namespace Marova {

class EntityParticle : public EntityLogicEx {
    MAROVA_COMPONENT(EntityParticle)
public:
    engine::ParticleSystem* ps = nullptr;
    bool pause = false;
    float pauseTime = 0;
    EntityDataFollower* entityDataFollower = nullptr;  // into m_EntityData while shown

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;

    virtual void Pause();
    virtual void Resume();

protected:
    // Place the entity at the followed transform plus the offset, with its rotation.
    void FollowTarget();
};

class EntityParticleAutoHide : public EntityParticle {
    MAROVA_COMPONENT(EntityParticleAutoHide)
public:
    float hideTime = 0;
    float timer = 0;
    std::vector<engine::ParticleSystem*> pss;

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
};

// Shared by the effect logics that follow a transform.
void FollowTransform(engine::Transform* self, const EntityDataFollower& follower);

}  // namespace Marova
