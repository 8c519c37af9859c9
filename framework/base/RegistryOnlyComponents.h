#pragma once
// Facilities the launcher's registry object carries so that every registry slot is filled, though
// nothing reads them yet: configuration, data nodes, debugger window, downloads, virtual file
// system, network channels and web requests. Empty on purpose.
#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace framework {

class ConfigComponent : public engine::Component {
    MAROVA_COMPONENT(ConfigComponent)
};

class DataNodeComponent : public engine::Component {
    MAROVA_COMPONENT(DataNodeComponent)
};

class DebuggerComponent : public engine::Component {
    MAROVA_COMPONENT(DebuggerComponent)
};

class DownloadComponent : public engine::Component {
    MAROVA_COMPONENT(DownloadComponent)
};

class FileSystemComponent : public engine::Component {
    MAROVA_COMPONENT(FileSystemComponent)
};

class NetworkComponent : public engine::Component {
    MAROVA_COMPONENT(NetworkComponent)
};

class WebRequestComponent : public engine::Component {
    MAROVA_COMPONENT(WebRequestComponent)
};

void RegisterRegistryOnlyComponents(engine::ComponentRegistry& registry);

}  // namespace framework
