// Which sprites the content asks for: the icon columns of the tables (text form) and dictionary
// values that are sprite paths. The sprite tool warns about any of them that the recipe does not draw.
#pragma once

#include <string>
#include <vector>

#include "tools/spritegen/SpriteRecipe.h"

namespace spritegen {

struct IconDemand {
    std::string name;   // sprite name under UISprites, e.g. "part/Harmmer3"
    std::string where;  // "Equip.txt row 1003 column Appearance"
};

// Reads Material, Equip, HeroLevel, City and Task from the tables folder (a missing table asks for
// nothing) and every *.xml under the localization folder (may be empty: skipped).
std::vector<IconDemand> ReadIconDemands(const std::string& tablesDir, const std::string& localizationDir);

// The icon columns of one table in text form (name = file name, for messages).
void TableIconDemands(const std::string& tableName, const std::string& text, std::vector<IconDemand>& out);

std::vector<IconDemand> MissingIcons(const std::vector<IconDemand>& demands, const Recipe& recipe);

}  // namespace spritegen
