#pragma once
// Output of the world authoring tool: the main scene, the map description file of every region
// (HexMap<Region>.json, read by the map store) and the monster spawn list (MonsterMap.json).
// The same model always gives the same bytes.
#include <string>

#include "tools/worldgen/WorldModel.h"

namespace worldgen {

// Scene layer numbers; the hero's layer must be 6.
inline constexpr std::pair<int, const char*> kSceneLayers[] = {
    {6, "jiaose"}, {8, "City"}, {9, "HexItem"}, {10, "Mat"}, {11, "Bullet"}, {12, "Area"}, {13, "Terrain"}, {14, "Monster"}};

std::string WriteSceneJson(const WorldModel& world);
// {guid: HexItemInfo} for one region (index into world.regions), in serial order.
std::string WriteHexMapJson(const WorldModel& world, int region);
std::string WriteMonsterMapJson(const WorldModel& world);

struct OutputOptions {
    std::string assetRoot;     // <build>/assets
    bool writeScene = true;    // Assets/Main/Scenes/Main.json
};
// Writes every file (folders made as needed); false with a message naming the file on failure.
bool WriteWorld(const WorldModel& world, const OutputOptions& options, std::string& error);

}  // namespace worldgen
