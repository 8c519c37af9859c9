/*
 * Assembles the framework in a world: managers are added one by one, then the loading facilities
 * that read from the asset folder. Add makes the manager steps repeatable, since a system that is
 * already there is left alone.
 */
#include "framework/FrameworkModule.h"

#include "engine/scene/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/RegistryOnlyComponents.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/loadqueue/AssetReader.h"
#include "framework/loadqueue/LoadQueue.h"
#include "framework/localization/Localization.h"
#include "framework/pool/ObjectPool.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIManager.h"

namespace framework {

namespace {
// Constructs T only when the world has none; otherwise the arguments go unused and the existing
// system keeps its settings.
template <class T, class... Args>
void Add(engine::World& world, Args&&... args) {
    if (!world.GetSystem<T>()) world.AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
}
}  // namespace

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseComponent>();
    RegisterRegistryOnlyComponents(registry);
}

void InstallFramework(engine::World& world, const std::string& assetRoot) {
    // The bus and the loader first: the managers below look them up when attached.
    Add<EventManager>(world);
    // A ResourceManager that is already present keeps its own root, while the readers created
    // below still use the assetRoot given here.
    Add<ResourceManager>(world, assetRoot);
    Add<SceneManager>(world);
    Add<ObjectPoolManager>(world);
    Add<EntityManager>(world);
    Add<UIManager>(world);
    Add<FsmManager>(world);
    Add<ProcedureManager>(world);
    // Tables, dictionaries and sounds read the same asset folder through the load queue.
    InstallLoadQueue(world);
    // Tables, localization and sound each get a reader of their own over the same root.
    InstallDataTables(world, MakeFolderAssetReader(assetRoot));
    InstallLocalization(world, MakeFolderAssetReader(assetRoot));
    InstallSound(world, nullptr, MakeFolderAssetReader(assetRoot));
}

}  // namespace framework
