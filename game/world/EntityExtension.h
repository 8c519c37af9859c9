#pragma once
// Entity ids and the show operations of the world: a type id names its DREntity row, which gives
// the asset and the entity group; groups are made on first use from DREntityGroup.
#include <memory>
#include <string>
#include <vector>

#include "framework/base/LogicRegistry.h"
#include "framework/entity/EntityLogic.h"
#include "game/world/EntityData.h"

namespace Marova {

class EntityExtension {
public:
    static int s_SerialId;
    static constexpr int s_PlayerEntityId = 999;
    static constexpr int s_TransferDoorId = 888;
    static engine::Ref<framework::Entity> playerEntity;

    // -1, -2, -3, ...: never one of the fixed positive ids.
    static int GenerateSerialId() { return --s_SerialId; }
    static int PlayerEntityId() { return s_PlayerEntityId; }
    static int TransferDoorEntityId() { return s_TransferDoorId; }
    // A new run of the game (a new world): serial ids start over and the hero is forgotten.
    static void ResetRun();

    static framework::Entity* GetGameEntity(int entityId);
    static framework::Entity* GetPlayerEntity();
    static void HideEntity(framework::Entity* entity);
    static void AttachEntity(framework::Entity* entity, int ownerId, const std::string& parentTransformPath = {},
                             framework::UserData* userData = nullptr);
    // The AssetGroup of the type's DREntity row, or null.
    static const std::string* GetEntityGroup(int typeId);

    // Asynchronous: the logic's OnInit/OnShow run when the asset is ready. Nothing happens for a
    // null record or a type without a DREntity row.
    static void ShowEntity(framework::LogicFactory entityType, EntityDataPtr data);
    // By the logic's registered name (the level controller's show requests); an unknown name
    // shows nothing and logs one error.
    static void ShowEntity(const std::string& logicTypeName, EntityDataPtr data);
    // The world's own show requests (generators, tiles, the hero) name logics that arrive with
    // their subsystems: until a logic is registered its entities are skipped, with one
    // information line per name. False when skipped.
    static bool ShowEntityIfKnown(const std::string& logicTypeName, EntityDataPtr data);
    template <class T>
    static void ShowEntity(EntityDataPtr data) {
        ShowEntity(&framework::MakeLogic<T>, std::move(data));
    }
    // One-shot effects from an explicit asset path, in the "Particle" group.
    static void ShowEntityWithAsset(framework::LogicFactory entityType, EntityDataPtr data,
                                    const std::string& assetPath);
    template <class T>
    static void ShowEntityWithAsset(EntityDataPtr data, const std::string& assetPath) {
        ShowEntityWithAsset(&framework::MakeLogic<T>, std::move(data), assetPath);
    }

    // Shown entities whose asset is the asset of that type.
    static std::vector<framework::Entity*> GetEntities(int typeId);
    static void GetEntities(int typeId, std::vector<framework::Entity*>& results);

    // The shared record behind a show request's user data: the one handed to ShowEntity while
    // that show is pending, else a non-owning view of the caller's record.
    static EntityDataPtr HoldData(EntityData* data);

private:
    static void Show(framework::LogicFactory entityType, EntityDataPtr data, const std::string& assetPath,
                     const std::string& group);
    static std::string AssetPathOf(int typeId, std::string* group);
};

}  // namespace Marova
