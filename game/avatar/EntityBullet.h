#pragma once
// Every shot of the fights: flies from the shooter to a point and bursts on the first collider
// that is not the shooter's. The struck side deals the damage through its own trigger.
// Scene values of the bullet asset: {"type": "EntityBullet", "m_tagnentSpeed": 10,
// "m_moveType": "Parabola" | "Tagnent" | 0 | 1}.
#include "game/avatar/CombatData.h"
#include "game/world/EntityTriggerable.h"

namespace Marova {

class EntityBullet : public EntityTriggerable {
    MAROVA_COMPONENT(EntityBullet)
public:
    // Seconds alive at the normal time scale before a bullet that hit nothing goes.
    static constexpr float kLifeTime = 5.f;

    float m_tagnentSpeed = 10;
    MoveTye m_moveType = MoveTye::Parabola;
    engine::Vector3 m_targetPosition{0};
    engine::Vector3 m_shotPosition{0};
    engine::Vector3 m_gravity{0};
    engine::Vector3 m_shotVelocity{0};
    float m_exitTS = 0;

    const BulletEntityData* GetEntityData() const { return static_cast<const BulletEntityData*>(m_EntityData.get()); }

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void TriggerEnter(engine::Collider* other) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

    void Boom();
    void showParticleType(int particleType);

    // The flight from the record: aim point, gravity, start velocity.
    void SetUpFlight(const BulletEntityData& data);

private:
    // A pooled bullet is set up again for each shot (its OnInit runs only once).
    const framework::UserData* setUpFor_ = nullptr;
};

}  // namespace Marova
