// The sprite recipe (content/sprites/*.json): named sprites and numbered series of sprites, each a list
// of shape layers, with reusable styles so the look of a family lives in one place.
//
//   {"size": 128,
//    "styles": {"badge": [{"circle": [0.5, 0.5, 0.45], "fill": "$bg"}]},
//    "sprites": [{"name": "prop/Fish", "style": "badge", "vars": {"bg": "#2e86c1"}, "layers": [...]}],
//    "series":  [{"name": "part/Harmmer{n}", "from": 1, "to": 16, "style": "badge",
//                 "ramps": {"bg": ["#a0522d", "#c0c0c0"]}, "layers": [{"text": "{n}", ...}]}]}
//
// A string "$name" is replaced by the variable's value (inside a longer string by its text); "{n}" by
// the series number; a ramp variable takes its ((n - from) mod size)th entry. Layers:
//   {"circle": [cx, cy, r]}  {"ellipse": [cx, cy, rx, ry]}  {"rect": [x, y, w, h], "radius": r}
//   {"polygon": [[x, y], ...]}  {"regular": [cx, cy, r, sides], "rotate": deg, "inner": ratio (a star)}
//   {"line": [[x, y], ...], "width": w}  {"text": "12", "at": [cx, cy], "height": h}
//   {"use": "style", "offset": [dx, dy], "scale": s, "vars": {...}}  (another style's layers, scaled about
//   the centre, with its own colours)
// with "fill", "stroke" ("#rrggbb(aa)") and "width". Coordinates are in the unit box, y down.
#pragma once

#include <string>
#include <vector>

#include "tools/spritegen/Raster.h"

namespace spritegen {

struct SpritePlan {
    std::string name;    // path under UISprites without ".png", e.g. "prop/Fish"
    std::string source;  // recipe file, for messages
    int width = 128, height = 128;
    std::vector<Layer> layers;
};

struct Recipe {
    std::vector<SpritePlan> sprites;  // in recipe order (files by name, then entries)
    bool Has(const std::string& name) const;
};

// Reads every *.json of the folder in name order; styles are shared between the files.
bool LoadRecipeDir(const std::string& dir, Recipe& out, std::string& error);
// One recipe text (the folder loader and tests use it).
bool LoadRecipeTexts(const std::vector<std::pair<std::string, std::string>>& namedTexts, Recipe& out,
                     std::string& error);

Image RenderSprite(const SpritePlan& plan);
// Writes <assetDir>/Assets/Main/UI/UISprites/<name>.png for every sprite.
bool WriteSprites(const Recipe& recipe, const std::string& assetDir, std::string& error);
// Every sprite shrunk into a cell of a grid on a sea-blue ground, for looking them over in one picture.
bool WriteContactSheet(const Recipe& recipe, const std::string& pngPath, int cell, std::string& error);

}  // namespace spritegen
