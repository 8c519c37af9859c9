/*
 * Registers the placeholder component types in one call, so that content naming them can be
 * loaded; a type left out here would be unknown to the registry.
 */
#include "framework/base/RegistryOnlyComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace framework {

void RegisterRegistryOnlyComponents(engine::ComponentRegistry& registry) {
    registry.Register<ConfigComponent>();
    registry.Register<DataNodeComponent>();
    registry.Register<DebuggerComponent>();
    registry.Register<DownloadComponent>();
    registry.Register<FileSystemComponent>();
    registry.Register<NetworkComponent>();
    registry.Register<WebRequestComponent>();
}

}  // namespace framework
