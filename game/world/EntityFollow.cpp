/*
 * Passes the object's transform and its follower record to FollowTransform on each update; a
 * record of another type gives a null pointer and no following.
 */
#include "game/world/EntityFollow.h"

#include "game/world/EntityParticle.h"

namespace Marova {

void EntityFollow::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    entityDataFollower = dynamic_cast<EntityDataFollower*>(m_EntityData.get());
}

void EntityFollow::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (entityDataFollower) FollowTransform(GetGameObject()->GetTransform(), *entityDataFollower);
}

}  // namespace Marova
