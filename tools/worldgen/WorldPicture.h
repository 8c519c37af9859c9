#pragma once
// A picture of the generated world for reviewing a recipe: the globe seen from the start area and
// from the opposite side, tiles coloured by region (open tiles in sea colour, land in sand), tile
// borders, part positions (white), lane way points (yellow) and the hero's start (red).
#include <string>

#include "tools/worldgen/WorldModel.h"

namespace worldgen {

// RGB pixels, width 2 * size, height size.
std::vector<unsigned char> RenderPicture(const WorldModel& world, int size);
bool WritePicture(const WorldModel& world, const std::string& path, int size, std::string& error);

}  // namespace worldgen
