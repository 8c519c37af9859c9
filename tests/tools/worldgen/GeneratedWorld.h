#pragma once
// The shipped assets with the world generated afresh from the recipe into a private copy, so the
// game runs on exactly what the tool writes now.
#include <filesystem>
#include <string>

#include "tests/game/shell/ShellTestAssets.h"
#include "tools/worldgen/Writers.h"

namespace worldgentest {

inline bool GenerateWorldCopy(const std::string& name, worldgen::WorldModel& model, std::filesystem::path& assets,
                              std::string& error) {
    worldgen::Recipe recipe;
    if (!worldgen::LoadRecipe(std::string(MAROVA_SOURCE_DIR) + "/content/world/world.json", recipe, error) ||
        !worldgen::BuildWorld(recipe, model, error))
        return false;
    assets = shelltest::MakeAssetCopy(name);
    return worldgen::WriteWorld(model, {assets.string(), true}, error);
}

}  // namespace worldgentest
