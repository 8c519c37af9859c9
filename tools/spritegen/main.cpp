// spritegen: draws the UI sprites from the recipe into the asset folder.
//   spritegen --recipe content/sprites --out <build>/assets [--tables content/tables]
//             [--localization content/static/Assets/Main/Localization] [--sheet all.png]
// An icon that a table or dictionary names but the recipe lacks is a warning, not a failure: the
// game logs the missing sprite and keeps the image blank.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/spritegen/IconDemand.h"

int main(int argc, char** argv) {
    std::string recipeDir, out, tables, localization, sheet;
    for (int i = 1; i < argc; ++i) {
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = (!std::strcmp(argv[i], "--recipe") && next(recipeDir)) ||
                  (!std::strcmp(argv[i], "--out") && next(out)) ||
                  (!std::strcmp(argv[i], "--tables") && next(tables)) ||
                  (!std::strcmp(argv[i], "--localization") && next(localization)) ||
                  (!std::strcmp(argv[i], "--sheet") && next(sheet));
        if (!ok) {
            std::fprintf(stderr, "spritegen: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (recipeDir.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: spritegen --recipe <folder> --out <asset folder> [--tables <folder>] [--localization "
                     "<folder>] [--sheet <png>]\n");
        return 2;
    }
    std::string error;
    spritegen::Recipe recipe;
    if (!spritegen::LoadRecipeDir(recipeDir, recipe, error) || !spritegen::WriteSprites(recipe, out, error)) {
        std::fprintf(stderr, "spritegen: %s\n", error.c_str());
        return 1;
    }
    if (!sheet.empty() && !spritegen::WriteContactSheet(recipe, sheet, 96, error)) {
        std::fprintf(stderr, "spritegen: %s\n", error.c_str());
        return 1;
    }
    if (!tables.empty() || !localization.empty())
        for (const spritegen::IconDemand& m :
             spritegen::MissingIcons(spritegen::ReadIconDemands(tables, localization), recipe))
            std::fprintf(stderr, "spritegen: warning: %s asks for sprite \"%s\", which the recipe does not draw\n",
                         m.where.c_str(), m.name.c_str());
    return 0;
}
