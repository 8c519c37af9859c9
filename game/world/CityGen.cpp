/*
 * GenEntity maps the authored building type to a build id and an unlock action, shows the building
 * as a City entity and then announces the unlock as a player action. For a city it first updates
 * the hex map through SetCityPort, so the map already counts the region as unlocked when the
 * action is fired.
 */
#include "game/world/CityGen.h"

#include <memory>

#include "framework/event/EventManager.h"
#include "game/actions/ActionData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/City.h"
#include "game/world/EntityExtension.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

void CityGen::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenBase::Read(value, ctx);
    GenValues::ReadEnum(value, "buildType", buildType, *this, ctx);
    GenValues::ReadEnum(value, "dockType", dockType, *this, ctx);
    GenValues::ReadEnum(value, "cityType", cityType, *this, ctx);
}

void CityGen::GenEntity(std::int32_t cityId) {
    auto data = std::make_shared<CityEntityData>(EntityExtension::GenerateSerialId(), static_cast<int>(buildType),
                                                 GetGameObject());
    // The source of the id depends on the type: a city uses its authored cityType, a dock its
    // dockType, and a shop the id of the region being revealed.
    std::int32_t buildId = 0;
    EnumActionType action = EnumActionType::unLockCity;
    switch (buildType) {
        case BuildType::CITY:
            buildId = static_cast<std::int32_t>(cityType);
            SetCityPort(cityId);
            break;
        case BuildType::SHOP:
            buildId = cityId;
            action = EnumActionType::unLockShop;
            break;
        case BuildType::DOCK:
            buildId = static_cast<std::int32_t>(dockType);
            action = EnumActionType::unLockDock;
            break;
        default:
            break;
    }
    PlaceAt(*data);
    data->m_buildId = buildId;
    data->mapId = cityId;
    data->DataId = buildId;
    EntityExtension::ShowEntity<City>(data);
    // The region and the building travel as separate values. For a shop in region 4 both are 4,
    // while a dock there carries region 4 and its own dockType.
    if (GameEntry::Event)
        GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(action, std::make_shared<ActionData>(
                                                                               static_cast<EnumCity>(cityId), buildId,
                                                                               buildType)));
}

void CityGen::SetCityPort(std::int32_t cityId) {
    MapHexDataComponent* map = GameEntry::MapHexData;
    if (!map) return;
    // The unlock mark does not depend on the hero: if the role object is not found, the city is
    // still marked and only the port is left unrecorded.
    map->MarkCityUnlocked(static_cast<EnumCity>(cityId));
    engine::GameObject* role = engine::GameObject::Find("role/puppet");
    if (!role) return;
    TransformState state;
    state.Position = role->GetTransform()->Position();
    state.Rotation = role->GetTransform()->Rotation();
    map->SetCityPort(static_cast<EnumCity>(cityId), state);
}

}  // namespace Marova
