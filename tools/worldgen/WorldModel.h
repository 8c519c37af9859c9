#pragma once
// The world as the recipe lays it out: tiles grouped into regions (sea regions the player opens tile
// by tile, a start area with no cover, land islands), the world parts with their generator objects,
// ship-lane routes and clouds. Built once from the recipe and the tiling; the scene writer and the
// map writer only read it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tools/worldgen/HexSphere.h"

namespace worldgen {

using DQuat = glm::dquat;

struct Pose {
    DVec3 position{0};
    DQuat rotation{1, 0, 0, 0};
};

struct CostRule {
    int matId = 0;
    int from = 0;  // first tile serial that pays it
    double base = 0;
    double perTile = 0;
};

struct Condition {
    int matId = 0;
    int unlockNumber = 0;
};

struct RegionRecipe {
    std::string name;  // EnumCity member name
    int cityId = 0;
    DVec3 seed{0, 1, 0};
    int size = 1;
    int open = 0;  // first tiles (in numbering order) without cover
    std::string entersFrom;
    std::array<float, 4> color{1, 1, 1, 1};
    std::vector<CostRule> costs;
};

// One generator (or other object) inside a part; "values" is copied into its component as it is.
struct GenRecipe {
    std::string gen;   // MatGen, CityGen, MonsterGen, ADGen, HexGen, FishEnter
    std::string kind;  // MatGen: the node name prefix (Coral, Reef, ...)
    int count = 1;
    std::string valuesJson = "{}";
    bool hasDirection = false;
    DVec3 direction{0};
    // MonsterGen: how far along the sea (from home) its patrol surface reaches.
    double patrol = 30;
};

struct PartRecipe {
    std::string name;        // "<Kind>_<n>"
    std::string at;          // tile reference: a guid or "<Region>/open/<i>"
    std::string revealedBy;  // tile guid; empty for the always-open parts
    double spread = 4;
    std::vector<GenRecipe> gens;
};

struct TileOverride {
    std::string guid;
    bool hasCost = false;
    std::vector<Condition> cost;
    bool hasPre = false;
    std::vector<std::string> pre;
};

struct LaneRecipe {
    std::string way;
    std::string back;      // optional: the same route walked the other way
    std::string from, to;  // region names; the route runs between their CITY generators
};

struct Recipe {
    int frequency = 8;
    double surfaceRadius = 72.9;
    std::array<float, 4> seaColor{0.1f, 0.4f, 0.8f, 1};
    double coverHeight = 1, coverTop = 0.1;
    double tileScale = 0.95;  // prisms a little smaller than their tile: a visible seam, no overlap
    std::string coverLayer = "Default";
    double landHeight = 2, landTop = 0.6;
    std::array<float, 4> landColor{0.8f, 0.7f, 0.4f, 1};
    double areaBelow = 2, areaAbove = 4;
    std::vector<RegionRecipe> regions;
    std::vector<TileOverride> tiles;
    std::vector<PartRecipe> parts;
    std::vector<LaneRecipe> lanes;
    double laneSpacing = 6, laneLift = 0.3;
    int cloudCount = 24, cloudSeed = 7;
    double cloudAltitude = 18;
    DVec3 heroPosition{-12.718, 6.5377, 71.982};
    DVec3 heroEuler{36.025, -96.307, -83.776};
    double heroRadius = 0.5;
    DVec3 fishingPosition{0, 180, 0};
};

bool LoadRecipe(const std::string& path, Recipe& out, std::string& error);
bool ParseRecipe(const std::string& text, const std::string& sourceName, Recipe& out, std::string& error);

struct CoverTile {
    std::string guid;
    int region = 0;  // index into WorldModel::regions
    int tile = 0;
    int serial = 0;
    Pose pose;
    DVec3 scale{1};
    std::vector<Condition> conditions;
    std::vector<std::string> preunlockHexIds;
    std::string relateGuid;  // empty: none
    std::vector<std::string> extraRelateGuids;
};

struct RegionModel {
    std::string name;
    int cityId = 0;
    std::array<float, 4> color{};
    std::vector<int> tiles;       // numbering order: open tiles first
    std::vector<int> openTiles;
    std::vector<int> covers;      // indices into WorldModel::covers, by serial
    int gateTile = -1;
};

// A flat hexagon lying on the sea at one tile (its top face through the tile's centre), a little
// larger than the tile so that neighbouring pieces overlap instead of leaving a seam.
inline constexpr double kPatrolPieceThickness = 0.05;
inline constexpr double kPatrolPieceOverlap = 1.1;
struct PatrolPiece {
    int tile = 0;
    Pose local;          // relative to the generator
    double radius = 1;   // centre to corner
};

struct GenObject {
    std::string name;
    std::string gen;
    std::string kind;
    std::string valuesJson;
    Pose local;  // relative to the part
    // MonsterGen: the water tiles (no land) within its patrol reach, the geometry its patrol
    // surface is baked from; one piece per tile, so the surface follows the sphere.
    std::vector<PatrolPiece> patrol;
};

struct PartModel {
    std::string name, group;
    int tile = 0;
    std::string revealedBy;
    int cityId = 0;  // region passed to its generators
    Pose pose;
    std::vector<GenObject> objects;  // generators first, then other objects
};

struct RouteModel {
    std::string way;
    std::vector<DVec3> points;
};

struct WorldModel {
    Recipe recipe;
    std::unique_ptr<HexSphere> sphere;
    std::vector<int> tileRegion;  // per tile: region index, -1 for land
    std::vector<RegionModel> regions;
    std::vector<CoverTile> covers;
    std::vector<int> landTiles;
    std::vector<PartModel> parts;
    std::vector<RouteModel> routes;
    std::vector<Pose> clouds;

    const CoverTile* FindCover(const std::string& guid) const;
    // Pose of a tile's centre on the sea surface (+y outwards, +z towards its first corner).
    Pose SurfacePose(int tile, double lift = 0) const;
};

bool BuildWorld(const Recipe& recipe, WorldModel& out, std::string& error);

// The parts the level controller reveals at every start without a tile.
inline constexpr const char* kAlwaysOpenParts[] = {"Coral_2", "Coral_3", "Extra_0"};

}  // namespace worldgen
