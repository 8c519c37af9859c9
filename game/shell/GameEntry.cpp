#include "game/shell/GameEntry.h"

#include "engine/scene/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/localization/Localization.h"
#include "framework/pool/ObjectPool.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SceneManager.h"
#include "framework/settings/SettingsSystem.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIManager.h"

namespace Marova {

framework::BaseComponent* GameEntry::Base = nullptr;
engine::Component* GameEntry::Config = nullptr;
engine::Component* GameEntry::DataNode = nullptr;
framework::DataTableManager* GameEntry::DataTable = nullptr;
engine::Component* GameEntry::Debugger = nullptr;
engine::Component* GameEntry::Download = nullptr;
framework::EntityManager* GameEntry::Entity = nullptr;
framework::EventManager* GameEntry::Event = nullptr;
engine::Component* GameEntry::FileSystem = nullptr;
framework::FsmManager* GameEntry::Fsm = nullptr;
framework::Localization* GameEntry::Localization = nullptr;
engine::Component* GameEntry::Network = nullptr;
framework::ObjectPoolManager* GameEntry::ObjectPool = nullptr;
framework::ProcedureManager* GameEntry::Procedure = nullptr;
framework::ResourceManager* GameEntry::Resource = nullptr;
framework::SceneManager* GameEntry::Scene = nullptr;
framework::SettingsStore* GameEntry::Setting = nullptr;
framework::SoundManager* GameEntry::Sound = nullptr;
framework::UIManager* GameEntry::UI = nullptr;
engine::Component* GameEntry::WebRequest = nullptr;

class PlayerMaterial* GameEntry::PlayerMaterial = nullptr;
class PlayerEquip* GameEntry::PlayerEquip = nullptr;
class PlayerHero* GameEntry::PlayerHero = nullptr;
class PlayerCity* GameEntry::PlayerCity = nullptr;
class PlayerShipLane* GameEntry::PlayerShipLane = nullptr;
class BuildInfoComponent* GameEntry::BuildInfo = nullptr;
class PlayerActionComponent* GameEntry::PlayerAction = nullptr;
class PlayerExchange* GameEntry::PlayerExchange = nullptr;
class MapHexDataComponent* GameEntry::MapHexData = nullptr;
class ShopComponent* GameEntry::Shop = nullptr;
class HPBarComponent* GameEntry::HPBar = nullptr;
class GatherBarComponent* GameEntry::GatherBar = nullptr;
class CitySignComponent* GameEntry::citySingBar = nullptr;
class ShopSignComponent* GameEntry::shopSignBar = nullptr;
class HexBarComponent* GameEntry::HexBar = nullptr;
class GameBarControllerComponent* GameEntry::GameBar = nullptr;
class GuideEnterCompent* GameEntry::guideEnter = nullptr;
class CustomBarCompent* GameEntry::customBar = nullptr;
class DockSignComponent* GameEntry::dockSignBar = nullptr;
class FightBarComponent* GameEntry::fightBar = nullptr;
class ADSignComponent* GameEntry::adBar = nullptr;
class TaskComponent* GameEntry::task = nullptr;
class MiniGameComponent* GameEntry::miniGame = nullptr;
class PlayerBlessComponent* GameEntry::bless = nullptr;

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    engine::World* w = engine::World::Current();
    Base = w->FindObjectOfType<framework::BaseComponent>(true);
    DataTable = w->GetSystem<framework::DataTableSystem>() ? &w->GetSystem<framework::DataTableSystem>()->Manager() : nullptr;
    Entity = w->GetSystem<framework::EntityManager>();
    Event = w->GetSystem<framework::EventManager>();
    Fsm = w->GetSystem<framework::FsmManager>();
    Localization = w->GetSystem<framework::LocalizationSystem>() ? &w->GetSystem<framework::LocalizationSystem>()->Get() : nullptr;
    ObjectPool = w->GetSystem<framework::ObjectPoolManager>();
    Procedure = w->GetSystem<framework::ProcedureManager>();
    Resource = w->GetSystem<framework::ResourceManager>();
    Scene = w->GetSystem<framework::SceneManager>();
    Setting = w->GetSystem<framework::SettingsSystem>() ? &w->GetSystem<framework::SettingsSystem>()->Store() : nullptr;
    Sound = w->GetSystem<framework::SoundSystem>() ? &w->GetSystem<framework::SoundSystem>()->Manager() : nullptr;
    UI = w->GetSystem<framework::UIManager>();
}

void GameEntry::InitCustomComponents() {}

}  // namespace Marova
