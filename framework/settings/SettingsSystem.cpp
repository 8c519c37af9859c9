/*
 * Looks up the world's settings system and, when there is none yet, adds one and opens its store
 * in folder.
 */
#include "framework/settings/SettingsSystem.h"

#include "engine/scene/World.h"

namespace framework {

SettingsStore& InstallSettings(engine::World& world, const std::string& folder) {
    if (auto* s = world.GetSystem<SettingsSystem>()) return s->Store();
    auto* s = world.AddSystem(std::make_unique<SettingsSystem>());
    s->Store().Open(folder);
    return s->Store();
}

}  // namespace framework
