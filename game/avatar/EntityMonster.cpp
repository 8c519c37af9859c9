#include "game/avatar/EntityMonster.h"

#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "game/shell/GameEntry.h"

namespace Marova {

void EntityMonster::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    engine::Transform* t = GetTransform();
    if (t->ChildCount() > 0) puppet = t->GetChild(0);
}

bool EntityMonster::CheckValid() const {
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* e = GetEntity();
    if (!em || !e || em->GetEntity(e->Id()) != e) return false;
    return m_status != MonsterStatus::Dead;
}

}  // namespace Marova
