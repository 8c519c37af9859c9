#pragma once
// The component registry: one static member per framework facility and per game component, filled
// once when the launcher's registry object starts (framework members first, then the game's), and
// never reassigned. Every part of the game reaches the facilities through it.
#include "engine/scene/Component.h"

namespace engine {
class World;
}

namespace framework {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DebuggerComponent;
class DownloadComponent;
class FileSystemComponent;
class NetworkComponent;
class WebRequestComponent;
class DataTableManager;
class EntityManager;
class EventManager;
class FsmManager;
class Localization;
class ObjectPoolManager;
class ProcedureManager;
class ResourceManager;
class SceneManager;
class SettingsStore;
class SoundManager;
class UIManager;
}  // namespace framework

namespace Marova {

class GameEntry : public engine::Component {
    MAROVA_COMPONENT(GameEntry)
public:
    // Framework members, in the order they are filled. Config, DataNode, Debugger, Download,
    // FileSystem, Network and WebRequest are filled but read by no game code.
    static framework::BaseComponent* Base;
    static framework::ConfigComponent* Config;
    static framework::DataNodeComponent* DataNode;
    static framework::DataTableManager* DataTable;
    static framework::DebuggerComponent* Debugger;
    static framework::DownloadComponent* Download;
    static framework::EntityManager* Entity;
    static framework::EventManager* Event;
    static framework::FileSystemComponent* FileSystem;
    static framework::FsmManager* Fsm;
    static framework::Localization* Localization;
    static framework::NetworkComponent* Network;
    static framework::ObjectPoolManager* ObjectPool;
    static framework::ProcedureManager* Procedure;
    static framework::ResourceManager* Resource;
    static framework::SceneManager* Scene;
    static framework::SettingsStore* Setting;
    static framework::SoundManager* Sound;
    static framework::UIManager* UI;
    static framework::WebRequestComponent* WebRequest;

    // Game members, in the order they are filled.
    static class PlayerMaterial* PlayerMaterial;
    static class PlayerEquip* PlayerEquip;
    static class PlayerHero* PlayerHero;
    static class PlayerCity* PlayerCity;
    static class PlayerShipLane* PlayerShipLane;
    static class BuildInfoComponent* BuildInfo;
    static class PlayerActionComponent* PlayerAction;
    static class PlayerExchange* PlayerExchange;
    static class MapHexDataComponent* MapHexData;
    static class ShopComponent* Shop;
    static class HPBarComponent* HPBar;
    static class GatherBarComponent* GatherBar;
    static class CitySignComponent* citySingBar;
    static class ShopSignComponent* shopSignBar;
    static class HexBarComponent* HexBar;
    static class GameBarControllerComponent* GameBar;
    static class GuideEnterCompent* guideEnter;
    static class CustomBarCompent* customBar;
    static class DockSignComponent* dockSignBar;
    static class FightBarComponent* fightBar;
    static class ADSignComponent* adBar;
    static class TaskComponent* task;
    static class MiniGameComponent* miniGame;
    static class PlayerBlessComponent* bless;

    void Start() override;
    // The registry object goes with its world: nothing may reach a facility of a dead world.
    void OnDestroy() override;
    // Framework members from the current world's systems and the launcher's components.
    static void InitBuiltinComponents();
    // Game members from the components under the launcher's registry object.
    static void InitCustomComponents();
};

}  // namespace Marova
