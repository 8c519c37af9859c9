#pragma once
// A monster of a revealed world part: the entity stays at home, its first child (the body) moves
// on the nav surface, patrols, chases the hero, attacks, dies and returns.
#include "game/avatar/CombatData.h"
#include "game/world/EntityTriggerable.h"

namespace Marova {

class EntityMonster : public EntityTriggerable {
    MAROVA_COMPONENT(EntityMonster)
public:
    MonsterStatus m_status = MonsterStatus::Patrol;
    engine::Ref<engine::Transform> puppet;  // the body
    float hp = 0;

    bool IsValid() const override { return m_status != MonsterStatus::Dead; }
    // Still a live entity of the manager and not dead; the hero fights only such monsters.
    bool CheckValid() const;

    void OnInit(framework::UserData* userData) override;
};

}  // namespace Marova
