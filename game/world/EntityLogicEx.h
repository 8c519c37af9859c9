#pragma once
// Base of every entity logic of the game: keeps the show record, names the entity after its id and
// places it from the record.
#include <string>

#include "framework/entity/EntityLogic.h"
#include "game/world/EntityData.h"

namespace engine {
class Animation;
}

namespace Marova {

class EntityLogicEx : public framework::EntityLogic {
public:
    EntityDataPtr m_EntityData;
    std::string selfLayer;
    engine::Animation* CachedAnimation = nullptr;

    int TypeId() const { return m_EntityData ? m_EntityData->TypeId : -1; }
    int DataId() const { return m_EntityData ? m_EntityData->DataId : -1; }
    virtual bool IsValid() const { return true; }

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;

protected:
    // The record behind userData (kept alive while shown), or null when it is no EntityData.
    static EntityDataPtr TakeData(framework::UserData* userData);
};

}  // namespace Marova
