/*
 * Gathers the framework's managers and the game's components into static pointers that other code
 * reads directly. Start fills them from the current world, the framework's first and the game's
 * second, and OnDestroy sets them back to null. The pointers own nothing: the world and its
 * systems hold the objects. Code that may run before Start or after OnDestroy has to test a
 * pointer before using it, as the shop and the device id code do.
 */
#include "game/shell/GameEntry.h"

#include "engine/scene/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/RegistryOnlyComponents.h"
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
#include "game/actions/ADSignComponent.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/fishing/MiniGameComponent.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerBlessComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/tasks/GuideEnterCompent.h"
#include "game/tasks/TaskComponent.h"
#include "game/world/CitySignComponent.h"
#include "game/world/CustomBarCompent.h"
#include "game/world/DockSignComponent.h"
#include "game/world/FightBarComponent.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/GatherBarComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HexBarComponent.h"
#include "game/world/MapHexDataComponent.h"
#include "game/world/ShopSignComponent.h"

namespace Marova {

// Constant initialization sets these to null before any constructor of a static object runs, so
// early readers find null and not garbage. A pointer added here also needs a lookup in one of the
// Init functions and a reset in OnDestroy.
framework::BaseComponent* GameEntry::Base = nullptr;
framework::ConfigComponent* GameEntry::Config = nullptr;
framework::DataNodeComponent* GameEntry::DataNode = nullptr;
// Points to the manager inside DataTableSystem, not to the system. Localization, Setting and Sound
// are reached through their systems in the same way.
framework::DataTableManager* GameEntry::DataTable = nullptr;
framework::DebuggerComponent* GameEntry::Debugger = nullptr;
framework::DownloadComponent* GameEntry::Download = nullptr;
framework::EntityManager* GameEntry::Entity = nullptr;
framework::EventManager* GameEntry::Event = nullptr;
framework::FileSystemComponent* GameEntry::FileSystem = nullptr;
framework::FsmManager* GameEntry::Fsm = nullptr;
framework::Localization* GameEntry::Localization = nullptr;
framework::NetworkComponent* GameEntry::Network = nullptr;
framework::ObjectPoolManager* GameEntry::ObjectPool = nullptr;
framework::ProcedureManager* GameEntry::Procedure = nullptr;
framework::ResourceManager* GameEntry::Resource = nullptr;
framework::SceneManager* GameEntry::Scene = nullptr;
framework::SettingsStore* GameEntry::Setting = nullptr;
framework::SoundManager* GameEntry::Sound = nullptr;
framework::UIManager* GameEntry::UI = nullptr;
framework::WebRequestComponent* GameEntry::WebRequest = nullptr;

// Several of these pointers bear the name of their own class; the class keyword makes plain that
// the type is meant.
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

// Both halves query the world and neither reads the other's pointers. The lookups happen once, so
// a component created afterwards is not picked up unless Start runs again.
void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
}

// Drops the pointers without deleting anything, as the objects belong to others. Statics outlive
// the world, so a pointer left out here would dangle after the world is gone and would pass a null
// test.
void GameEntry::OnDestroy() {
    Base = nullptr;
    Config = nullptr;
    DataNode = nullptr;
    DataTable = nullptr;
    Debugger = nullptr;
    Download = nullptr;
    Entity = nullptr;
    Event = nullptr;
    FileSystem = nullptr;
    Fsm = nullptr;
    Localization = nullptr;
    Network = nullptr;
    ObjectPool = nullptr;
    Procedure = nullptr;
    Resource = nullptr;
    Scene = nullptr;
    // From here on ShopComponent skips its saves and GameDeviceId has no store to read or write,
    // so last writes must happen earlier.
    Setting = nullptr;
    Sound = nullptr;
    UI = nullptr;
    WebRequest = nullptr;
    // Inside the class this name means the static pointer, not the component type.
    PlayerMaterial = nullptr;
    PlayerEquip = nullptr;
    PlayerHero = nullptr;
    PlayerCity = nullptr;
    PlayerShipLane = nullptr;
    BuildInfo = nullptr;
    PlayerAction = nullptr;
    PlayerExchange = nullptr;
    MapHexData = nullptr;
    Shop = nullptr;
    HPBar = nullptr;
    GatherBar = nullptr;
    citySingBar = nullptr;
    shopSignBar = nullptr;
    HexBar = nullptr;
    GameBar = nullptr;
    guideEnter = nullptr;
    customBar = nullptr;
    dockSignBar = nullptr;
    fightBar = nullptr;
    adBar = nullptr;
    task = nullptr;
    miniGame = nullptr;
    bless = nullptr;
}

// Uses two kinds of lookup: components placed in the scene are found by type, while managers that
// the world runs as systems come from GetSystem.
void GameEntry::InitBuiltinComponents() {
    // A world must be current when Start is called, since w is used at once.
    engine::World* w = engine::World::Current();
    Base = w->FindObjectOfType<framework::BaseComponent>(true);
    Config = w->FindObjectOfType<framework::ConfigComponent>(true);
    DataNode = w->FindObjectOfType<framework::DataNodeComponent>(true);
    // The manager is a part of its system, so the system is tested first: calling Manager() on a
    // null system would be undefined. The address stays good as long as the system lives.
    auto* tables = w->GetSystem<framework::DataTableSystem>();
    DataTable = tables ? &tables->Manager() : nullptr;
    Debugger = w->FindObjectOfType<framework::DebuggerComponent>(true);
    Download = w->FindObjectOfType<framework::DownloadComponent>(true);
    Entity = w->GetSystem<framework::EntityManager>();
    // ShopComponent tests this before it fires, so without an event manager a roll is still made
    // and saved, but not announced.
    Event = w->GetSystem<framework::EventManager>();
    FileSystem = w->FindObjectOfType<framework::FileSystemComponent>(true);
    Fsm = w->GetSystem<framework::FsmManager>();
    // Get() hands out the dictionary held by the system, and the pointer is null when there is no
    // such system.
    auto* dictionary = w->GetSystem<framework::LocalizationSystem>();
    Localization = dictionary ? &dictionary->Get() : nullptr;
    Network = w->FindObjectOfType<framework::NetworkComponent>(true);
    ObjectPool = w->GetSystem<framework::ObjectPoolManager>();
    Procedure = w->GetSystem<framework::ProcedureManager>();
    Resource = w->GetSystem<framework::ResourceManager>();
    Scene = w->GetSystem<framework::SceneManager>();
    // Without a settings system Setting stays null: the shop then rolls a new record at each
    // initShop, because it has nothing to load and nowhere to save.
    auto* settings = w->GetSystem<framework::SettingsSystem>();
    Setting = settings ? &settings->Store() : nullptr;
    // Same pattern as the tables: the system is the world's entry, the manager is what callers
    // use.
    auto* sound = w->GetSystem<framework::SoundSystem>();
    Sound = sound ? &sound->Manager() : nullptr;
    UI = w->GetSystem<framework::UIManager>();
    WebRequest = w->FindObjectOfType<framework::WebRequestComponent>(true);
}

// Fills the game's own pointers, all by a search of the scene for the component type. It finds
// existing components and creates none, so they must be in the world before Start.
void GameEntry::InitCustomComponents() {
    engine::World* w = engine::World::Current();
    // The Marova:: prefix is needed: in a member function the plain name PlayerMaterial finds the
    // static pointer, which cannot be a template type argument. The same holds for the other
    // pointers named like their class.
    PlayerMaterial = w->FindObjectOfType<Marova::PlayerMaterial>(true);
    PlayerEquip = w->FindObjectOfType<Marova::PlayerEquip>(true);
    PlayerHero = w->FindObjectOfType<Marova::PlayerHero>(true);
    PlayerCity = w->FindObjectOfType<Marova::PlayerCity>(true);
    PlayerShipLane = w->FindObjectOfType<Marova::PlayerShipLane>(true);
    BuildInfo = w->FindObjectOfType<Marova::BuildInfoComponent>(true);
    PlayerAction = w->FindObjectOfType<Marova::PlayerActionComponent>(true);
    PlayerExchange = w->FindObjectOfType<Marova::PlayerExchange>(true);
    MapHexData = w->FindObjectOfType<Marova::MapHexDataComponent>(true);
    // Finding the shop does not load its record; initShop is a separate call and reads
    // GameEntry::Setting, so it belongs after Start.
    Shop = w->FindObjectOfType<Marova::ShopComponent>(true);
    HPBar = w->FindObjectOfType<Marova::HPBarComponent>(true);
    GatherBar = w->FindObjectOfType<Marova::GatherBarComponent>(true);
    citySingBar = w->FindObjectOfType<Marova::CitySignComponent>(true);
    shopSignBar = w->FindObjectOfType<Marova::ShopSignComponent>(true);
    HexBar = w->FindObjectOfType<Marova::HexBarComponent>(true);
    GameBar = w->FindObjectOfType<Marova::GameBarControllerComponent>(true);
    guideEnter = w->FindObjectOfType<Marova::GuideEnterCompent>(true);
    customBar = w->FindObjectOfType<Marova::CustomBarCompent>(true);
    dockSignBar = w->FindObjectOfType<Marova::DockSignComponent>(true);
    fightBar = w->FindObjectOfType<Marova::FightBarComponent>(true);
    adBar = w->FindObjectOfType<Marova::ADSignComponent>(true);
    task = w->FindObjectOfType<Marova::TaskComponent>(true);
    miniGame = w->FindObjectOfType<Marova::MiniGameComponent>(true);
    bless = w->FindObjectOfType<Marova::PlayerBlessComponent>(true);
}

}  // namespace Marova
