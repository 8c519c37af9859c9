#pragma once
// Every game event: a class per event on the event bus's argument base, with its id from the
// process-wide counter (EventId()), its payload, Create(...) taking an instance from the reference
// pool, and Clear() resetting the payload when it goes back.
//
// Payload records that their own subsystems define (HexSummary, GatherInfo, EntityData,
// ActionData) are held through forward declarations: shared ownership where the event owns the
// record, a plain pointer where the entity manager does.
#include <memory>
#include <string>
#include <vector>

#include "framework/event/GameEventArgs.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/fishing/MiniGameEnums.h"

namespace Marova {

class HexSummary;
class GatherInfo;
class EntityData;
class ActionData;

// The start form's start button; the level controller turns it into the hero and the play camera.
class StartGameEventArgs : public framework::EventArgs<StartGameEventArgs> {
public:
    static StartGameEventArgs* Create() { return Acquire(); }
};

// The world bars were shown; the tutorial may begin.
class StartGuideEventArgs : public framework::EventArgs<StartGuideEventArgs> {
public:
    static StartGuideEventArgs* Create() { return Acquire(); }
};

class TaskChangeEventArgs : public framework::EventArgs<TaskChangeEventArgs> {
public:
    bool nextTask = false;  // true after a task was finished, false after progress was counted
    static TaskChangeEventArgs* Create(bool nextTask) {
        auto* e = Acquire();
        e->nextTask = nextTask;
        return e;
    }
    void Clear() override { nextTask = false; }
};

// Some inventory count changed; listeners read the counts again.
class PlayerMatChangeEventArgs : public framework::EventArgs<PlayerMatChangeEventArgs> {
public:
    static PlayerMatChangeEventArgs* Create() { return Acquire(); }
};

class PlayerLaneMatChangeEventArgs : public framework::EventArgs<PlayerLaneMatChangeEventArgs> {
public:
    std::shared_ptr<std::vector<MaterialItem>> mateItem;  // what was collected; none after a production tick
    static PlayerLaneMatChangeEventArgs* Create(std::shared_ptr<std::vector<MaterialItem>> mateItem) {
        auto* e = Acquire();
        e->mateItem = std::move(mateItem);
        return e;
    }
    void Clear() override { mateItem.reset(); }
};

class PlayerExChangeEventArgs : public framework::EventArgs<PlayerExChangeEventArgs> {
public:
    EnumMaterial matierId = EnumMaterial::None;
    int number = 0;  // delivered units; 0 when an order was placed
    static PlayerExChangeEventArgs* Create(EnumMaterial matierId, int number) {
        auto* e = Acquire();
        e->matierId = matierId;
        e->number = number;
        return e;
    }
    void Clear() override {
        matierId = EnumMaterial::None;
        number = 0;
    }
};

class UnlockCityEventArgs : public framework::EventArgs<UnlockCityEventArgs> {
public:
    EnumCity cityId = EnumCity::None;
    static UnlockCityEventArgs* Create(EnumCity cityId) {
        auto* e = Acquire();
        e->cityId = cityId;
        return e;
    }
    void Clear() override { cityId = EnumCity::None; }
};

// A hero or tool stat changed; the avatar re-reads its fight values.
class EquipValueChangeEventArgs : public framework::EventArgs<EquipValueChangeEventArgs> {
public:
    static EquipValueChangeEventArgs* Create() { return Acquire(); }
};

class EquipModelChangeEventArgs : public framework::EventArgs<EquipModelChangeEventArgs> {
public:
    EnumFarmEquip equipType = EnumFarmEquip::Harmmer;
    std::string equipModelPath;
    static EquipModelChangeEventArgs* Create(EnumFarmEquip equipType, std::string equipModelPath) {
        auto* e = Acquire();
        e->equipType = equipType;
        e->equipModelPath = std::move(equipModelPath);
        return e;
    }
    void Clear() override {
        equipType = EnumFarmEquip::Harmmer;
        equipModelPath.clear();
    }
};

// A completed player action; the event owns its data.
class PlayerActionEventArgs : public framework::EventArgs<PlayerActionEventArgs> {
public:
    EnumActionType actionType = EnumActionType::None;
    std::shared_ptr<ActionData> actionData;
    static PlayerActionEventArgs* Create(EnumActionType actionType, std::shared_ptr<ActionData> actionData = {}) {
        auto* e = Acquire();
        e->actionType = actionType;
        e->actionData = std::move(actionData);
        return e;
    }
    void Clear() override {
        actionType = EnumActionType::None;
        actionData.reset();
    }
};

class AwardAnimatorEventArgs : public framework::EventArgs<AwardAnimatorEventArgs> {
public:
    std::shared_ptr<std::vector<MaterialItem>> materialItems;
    static AwardAnimatorEventArgs* Create(std::shared_ptr<std::vector<MaterialItem>> materialItems) {
        auto* e = Acquire();
        e->materialItems = std::move(materialItems);
        return e;
    }
    void Clear() override { materialItems.reset(); }
};

class BuildRestockEventArgs : public framework::EventArgs<BuildRestockEventArgs> {
public:
    std::string buildName;  // the node's model name
    int restockNum = 0;     // the new stock
    static BuildRestockEventArgs* Create(std::string buildName, int restockNum) {
        auto* e = Acquire();
        e->buildName = std::move(buildName);
        e->restockNum = restockNum;
        return e;
    }
    void Clear() override {
        buildName.clear();
        restockNum = 0;
    }
};

class ShopFreshkEventArgs : public framework::EventArgs<ShopFreshkEventArgs> {
public:
    static ShopFreshkEventArgs* Create() { return Acquire(); }
};

class UnlockHexEventArgs : public framework::EventArgs<UnlockHexEventArgs> {
public:
    std::shared_ptr<const HexSummary> hexSummary;
    static UnlockHexEventArgs* Create(std::shared_ptr<const HexSummary> summary) {
        auto* e = Acquire();
        e->hexSummary = std::move(summary);
        return e;
    }
    void Clear() override { hexSummary.reset(); }
};

// Asks the level controller to show an entity. entityType names the logic class (as registered
// with the logic registry); the event and then the shown entity share the record.
class ShowEntityInLevelEventArgs : public framework::EventArgs<ShowEntityInLevelEventArgs> {
public:
    std::string effectName;
    std::string entityType;
    std::shared_ptr<EntityData> entityData;
    static ShowEntityInLevelEventArgs* Create(std::string entityType, std::shared_ptr<EntityData> entityData) {
        auto* e = Acquire();
        e->entityType = std::move(entityType);
        e->entityData = std::move(entityData);
        return e;
    }
    void Clear() override {
        effectName.clear();
        entityType.clear();
        entityData.reset();
    }
};

class UserArriveBuildEventArgs : public framework::EventArgs<UserArriveBuildEventArgs> {
public:
    int entityId = 0;
    int buildId = 0;
    EnumEntity buildType = EnumEntity::None;
    static UserArriveBuildEventArgs* Create(int entityId, EnumEntity buildType, int buildID) {
        auto* e = Acquire();
        e->entityId = entityId;
        e->buildType = buildType;
        e->buildId = buildID;
        return e;
    }
    void Clear() override {
        entityId = 0;
        buildId = 0;
        buildType = EnumEntity::None;
    }
};

class UserLeaveBuildEventArgs : public framework::EventArgs<UserLeaveBuildEventArgs> {
public:
    int entityId = 0;
    int buildId = 0;
    EnumEntity buildType = EnumEntity::None;
    static UserLeaveBuildEventArgs* Create(int entityId, EnumEntity buildType, int buildId) {
        auto* e = Acquire();
        e->entityId = entityId;
        e->buildType = buildType;
        e->buildId = buildId;
        return e;
    }
    void Clear() override {
        entityId = 0;
        buildId = 0;
        buildType = EnumEntity::None;
    }
};

// Points the guidance arrow: at one entity by serial id, or at the nearest valid entity of a type's
// group that has the data id.
class ShowArrowEventArgs : public framework::EventArgs<ShowArrowEventArgs> {
public:
    int serialId = 0;
    EnumEntity entityId = EnumEntity::None;
    std::string groupName;
    int dataId = -1;
    static ShowArrowEventArgs* Create(int serialId, EnumEntity entityId, std::string groupName, int dataId) {
        auto* e = Acquire();
        e->serialId = serialId;
        e->entityId = entityId;
        e->groupName = std::move(groupName);
        e->dataId = dataId;
        return e;
    }
    static ShowArrowEventArgs* CreateForSerial(int serialId) { return Create(serialId, EnumEntity::None, {}, -1); }
    // groupName is the type's entity group (empty when the type has no Entity row).
    static ShowArrowEventArgs* CreateForEntity(EnumEntity entityId, int dataId);
    // Towards a source of a material the hero lacks; a material no entity yields carries type 0.
    static ShowArrowEventArgs* CreateForMat(EnumMaterial matId);
    static EnumEntity GetEntityIdWithMatId(EnumMaterial matId);
    static int GetDataIdWithMatId(EnumMaterial matId);
    void Clear() override {
        serialId = 0;
        entityId = EnumEntity::None;
        groupName.clear();
        dataId = -1;
    }
};

class GatherMatEventArgs : public framework::EventArgs<GatherMatEventArgs> {
public:
    std::shared_ptr<GatherInfo> gatherInfo;
    static GatherMatEventArgs* Create(std::shared_ptr<GatherInfo> gatherInfo) {
        auto* e = Acquire();
        e->gatherInfo = std::move(gatherInfo);
        return e;
    }
    void Clear() override { gatherInfo.reset(); }
};

class MiniGameEventArgs : public framework::EventArgs<MiniGameEventArgs> {
public:
    MiniGameStatus gameStatus = MiniGameStatus::Quit;
    MiniGameId gameId = MiniGameId::No;
    int fishGameEnterIdx = 0;
    static MiniGameEventArgs* Create(MiniGameId gameId, MiniGameStatus gameStatus) {
        return CreateFishGame(gameId, gameStatus, 0);
    }
    static MiniGameEventArgs* CreateFishGame(MiniGameId gameId, MiniGameStatus gameStatus, int enterIdx) {
        auto* e = Acquire();
        e->gameId = gameId;
        e->gameStatus = gameStatus;
        e->fishGameEnterIdx = enterIdx;
        return e;
    }
    void Clear() override {
        gameStatus = MiniGameStatus::Quit;
        gameId = MiniGameId::No;
        fishGameEnterIdx = 0;
    }
};

// The on-screen stick was pressed.
class PointDownEventArgs : public framework::EventArgs<PointDownEventArgs> {
public:
    static PointDownEventArgs* Create() { return Acquire(); }
};

}  // namespace Marova
