/*
 * Creates components by type name through registered factories, and falls back to a
 * PlaceholderComponent carrying the name, so that content with unknown types still loads.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = factories_.find(name);
    if (it != factories_.end()) return it->second();
    if (reportedMissing_.insert(name).second)
        Log::Info("component type " + name + " is not built yet; kept as a placeholder");
    auto p = std::make_unique<PlaceholderComponent>();
    p->SetType(name);
    return p;
}

}  // namespace engine
