// worldgen: builds the main scene and the map description files from the world recipe.
//   worldgen --recipe content/world/world.json --out <build>/assets [--no-scene] [--stats] [--picture x.png]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/worldgen/WorldPicture.h"
#include "tools/worldgen/Writers.h"

// Returns 0 on success, 1 when loading, building or writing fails, and 2 for bad arguments. Both
// --recipe and --out are required, even if just the picture is of interest.
int main(int argc, char** argv) {
    std::string recipePath, out, picture;
    bool scene = true, stats = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--recipe") && i + 1 < argc) recipePath = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--no-scene")) scene = false;
        else if (!std::strcmp(argv[i], "--stats")) stats = true;
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else {
            // An option that needs a value but comes last also lands here, because its i + 1 <
            // argc test fails.
            std::fprintf(stderr, "worldgen: unknown argument %s\n", argv[i]);
            // Emptying the path makes the check after the loop print the usage and return 2, even
            // if --recipe was given earlier.
            recipePath.clear();
            break;
        }
    }
    if (recipePath.empty() || out.empty()) {
        std::fprintf(stderr, "usage: worldgen --recipe <world.json> --out <asset folder> [--no-scene] [--stats] [--picture x.png]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    worldgen::Recipe recipe;
    worldgen::WorldModel world;
    // The || chain stops at the first failing step, so error holds that step's message and later
    // steps don't run on a half-built world.
    if (!worldgen::LoadRecipe(recipePath, recipe, error) || !worldgen::BuildWorld(recipe, world, error) ||
        !worldgen::WriteWorld(world, {out, scene}, error)) {
        std::fprintf(stderr, "worldgen: %s\n", error.c_str());
        return 1;
    }
    // Runs after WriteWorld, so a failed picture returns 1 with the world files already written.
    // Size 512 gives a 1024 x 512 image.
    if (!picture.empty() && !worldgen::WritePicture(world, picture, 512, error)) {
        std::fprintf(stderr, "worldgen: %s\n", error.c_str());
        return 1;
    }
    if (stats) {
        // The time covers loading, building, writing and, if requested, the picture.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("tiles %d (pentagons 12), land %zu, parts %zu, routes %zu, %.1f ms\n", world.sphere->Count(),
                    world.landTiles.size(), world.parts.size(), world.routes.size(), ms);
        for (auto& r : world.regions)
            std::printf("  %-10s %3zu tiles (%zu open, %zu covers)\n", r.name.c_str(), r.tiles.size(), r.openTiles.size(),
                        r.covers.size());
    }
    return 0;
}
