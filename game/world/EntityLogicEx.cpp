/*
 * Caches the Animation component and layer name at init, then at each show takes the record out of
 * the user data and applies its pose as local position and rotation.
 */
#include "game/world/EntityLogicEx.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "game/world/EntityExtension.h"

namespace Marova {

void EntityLogicEx::OnInit(framework::UserData* userData) {
    framework::EntityLogic::OnInit(userData);
    CachedAnimation = GetGameObject()->GetComponent<engine::Animation>();
    selfLayer = GetGameObject()->LayerName();
}

void EntityLogicEx::OnShow(framework::UserData* userData) {
    framework::EntityLogic::OnShow(userData);
    m_EntityData = TakeData(userData);
    // Without a record the object keeps the name and pose it already had.
    if (!m_EntityData) return;
    GetGameObject()->SetName("[Entity " + std::to_string(Id()) + "]");
    GetGameObject()->GetTransform()->SetLocalPositionAndRotation(m_EntityData->Position, m_EntityData->Rotation);
}

EntityDataPtr EntityLogicEx::TakeData(framework::UserData* userData) {
    return EntityExtension::HoldData(dynamic_cast<EntityData*>(userData));
}

}  // namespace Marova
