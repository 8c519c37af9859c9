/*
 * Lays out the shipped world recipe and checks the model, then what is written from it: the
 * picture, the JSON files, the output of the command-line program and the scene as the engine
 * loads it. Most tests read one shared model, which RealWorld builds on first use and hands out as
 * const. The WorldgenScene fixture turns that model into scene text and instantiates it in a new
 * engine world for each test, so a test may add colliders without touching the others. Bad recipes
 * are small texts of their own, run through the same parse and build steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "tools/worldgen/WorldPicture.h"
#include "tools/worldgen/Writers.h"

namespace fs = std::filesystem;

namespace {

const std::string kRecipe = std::string(MAROVA_SOURCE_DIR) + "/content/world/world.json";

// The real recipe, laid out once for all tests.
const worldgen::WorldModel& RealWorld() {
    // Filled by the initialiser of built below, so it has to be declared first.
    static worldgen::WorldModel world;
    // A static initialiser runs once per process, so a failed build is not tried again and world
    // stays as the failure left it.
    static bool built = [] {
        worldgen::Recipe recipe;
        std::string error;
        bool ok = worldgen::LoadRecipe(kRecipe, recipe, error) && worldgen::BuildWorld(recipe, world, error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // bool.
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    // Repeated on each call: the check inside the initialiser marks just the test that came first,
    // while this one also fails later tests that would read a broken model.
    EXPECT_TRUE(built);
    return world;
}

// Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Worldgen, RegionsAreConnectedDisjointAndHoldTheFixedTiles) {
    const auto& w = RealWorld();
    ASSERT_TRUE(w.sphere);
    // Region index by tile, with -1 for a tile that no region has claimed.
    std::vector<int> owner(size_t(w.sphere->Count()), -1);
    for (size_t r = 0; r < w.regions.size(); ++r) {
        const auto& reg = w.regions[r];
        std::set<int> tiles(reg.tiles.begin(), reg.tiles.end());
        // A set drops repeats, so a smaller set means the region lists a tile twice.
        ASSERT_EQ(tiles.size(), reg.tiles.size()) << reg.name;
        for (int t : reg.tiles) {
            EXPECT_EQ(owner[size_t(t)], -1) << "tile " << t << " in two regions";
            owner[size_t(t)] = int(r);
        }
        // Connected: a walk over neighbours inside the region reaches every tile.
        std::set<int> seen{reg.tiles[0]};
        // Starts from the first tile, so a region must not be empty.
        std::deque<int> queue{reg.tiles[0]};
        while (!queue.empty()) {
            int t = queue.front();
            queue.pop_front();
            // insert(...).second is true just the first time a tile is met. Each tile is queued at
            // most once, and the walk ends.
            for (int n : w.sphere->Tile(t).neighbours)
                if (tiles.count(n) && seen.insert(n).second) queue.push_back(n);
        }
        EXPECT_EQ(seen.size(), tiles.size()) << reg.name << " is not connected";
        // Serials run 0.. in order and every guid has exactly one "_".
        for (size_t i = 0; i < reg.covers.size(); ++i) {
            const auto& c = w.covers[size_t(reg.covers[i])];
            EXPECT_EQ(c.guid, reg.name + "_" + std::to_string(i));
            EXPECT_FALSE(c.conditions.empty()) << c.guid;
            // The tile waited for may belong to another region, so it is looked up in the whole
            // world.
            for (auto& pre : c.preunlockHexIds) EXPECT_TRUE(w.FindCover(pre)) << c.guid << " waits for " << pre;
        }
    }
    for (int t : w.landTiles) EXPECT_EQ(owner[size_t(t)], -1);
    // Every tile has to be accounted for: besides land and covered tiles exactly 7 are left, which
    // have no cover.
    EXPECT_EQ(w.landTiles.size() + w.covers.size() + 7, size_t(w.sphere->Count()));
    std::vector<std::string> names;
    for (auto& r : w.regions) names.push_back(r.name);
    // The order matters as well as the names: regions[0] is taken as the first sea below, and the
    // index selects the map file to write.
    EXPECT_EQ(names, (std::vector<std::string>{"ShallowSea", "DeepSea", "StormSea", "BloodSea", "ColdSea"}));
    ASSERT_TRUE(w.FindCover("ShallowSea_5"));
    ASSERT_TRUE(w.FindCover("StormSea_0"));
    // The storm gate borders the sea it is entered from and waits for a tile there.
    const auto* gate = w.FindCover("StormSea_0");
    ASSERT_EQ(gate->preunlockHexIds.size(), 1u);
    // rfind with position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(gate->preunlockHexIds[0].rfind("DeepSea_", 0), 0u);
    // The hero's reset pose lies over an open tile of the first sea.
    int heroTile = w.sphere->Nearest(w.recipe.heroPosition);
    const auto& open = w.regions[0].openTiles;
    EXPECT_NE(std::find(open.begin(), open.end(), heroTile), open.end());
    // The body's centre is one hero radius above the sea, measured from the centre of the sphere.
    EXPECT_NEAR(glm::length(w.recipe.heroPosition), w.recipe.surfaceRadius + w.recipe.heroRadius, 0.05);
}

TEST(Worldgen, EveryPartIsNamedByExactlyOneTileOrAlwaysOpen) {
    const auto& w = RealWorld();
    // How many tiles reveal each part, counting main and extra references together.
    std::map<std::string, int> named;
    for (auto& c : w.covers) {
        // An empty guid means the tile has no main part, and must not be counted as a name.
        if (!c.relateGuid.empty()) ++named[c.relateGuid];
        for (auto& e : c.extraRelateGuids) ++named[e];
    }
    std::set<std::string> objects;
    for (auto& p : w.parts) {
        bool fixed = p.name == "Coral_2" || p.name == "Coral_3" || p.name == "Extra_0";
        // A part that no tile names reads as 0 here, since the map adds missing keys with 0. That
        // is right for the three open parts and a failure for the others, which no tile could ever
        // reveal.
        EXPECT_EQ(named[p.name], fixed ? 0 : 1) << p.name;
        // The set spans all parts, so a node name must be unique in the whole world and not just
        // within its part.
        for (auto& o : p.objects) EXPECT_TRUE(objects.insert(o.name).second) << "node name " << o.name << " twice";
    }
    EXPECT_TRUE(objects.count("Coral_3_3"));
}

// The review picture: the left disc looks at the start (the hero's red mark in its middle), the
// corners are background, the far side shows region colours.
TEST(Worldgen, PictureShowsTheStartInTheMiddle) {
    const auto& w = RealWorld();
    const int size = 64;
    auto rgb = worldgen::RenderPicture(w, size);
    // Two square discs side by side with three bytes per pixel: 128 * 64 * 3 = 24576 bytes for
    // size 64.
    ASSERT_EQ(rgb.size(), size_t(2 * size * size * 3));
    // A row is 2 * size pixels long, and the right disc starts at x = size. Its middle, (96, 32),
    // is at byte (32 * 128 + 96) * 3 = 12576. The pointer is to the red byte, followed by green
    // and blue.
    auto px = [&](int x, int y) { return &rgb[(size_t(y) * 2 * size + size_t(x)) * 3]; };
    EXPECT_EQ(px(size / 2, size / 2)[0], 230);
    EXPECT_EQ(px(size / 2, size / 2)[1], 30);
    EXPECT_EQ(px(0, 0)[0], 16);
    EXPECT_NE(px(size + size / 2, size / 2)[0], 16);
}

// Every hex row of the tables names a tile of the world ("<Region>_<HexSn>").
TEST(Worldgen, HexRowsNameTiles) {
    const auto& w = RealWorld();
    std::ifstream in(std::string(MAROVA_SOURCE_DIR) + "/content/tables/Hex.txt");
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
        // Stops before the columns below are indexed: 1 names the row in messages, 2 is the city
        // id and 3 the tile's serial within the region.
        ASSERT_GE(cols.size(), 4u) << line;
        std::string region;
        // The id is compared as text, so a padded number such as "01" would not match city 1.
        for (auto& r : w.regions)
            if (std::to_string(r.cityId) == cols[2]) region = r.name;
        ASSERT_FALSE(region.empty()) << "hex row " << cols[1] << ": no region " << cols[2];
        EXPECT_TRUE(w.FindCover(region + "_" + cols[3])) << "hex row " << cols[1];
        ++rows;
    }
    // A table that is missing or has no rows would skip the loop and check nothing.
    EXPECT_GT(rows, 0);
}

// The two fishing entrances exist, and the poses the game puts the hero back at lie outside both
// entrance triggers (radius 2.5), or leaving the pool would enter it again.
TEST(Worldgen, FishingExitsLieOutsideTheEntrances) {
    const auto& w = RealWorld();
    // World positions, compared as they stand with the entrances' world positions below.
    const worldgen::DVec3 exits[] = {{-37.09079, -6.504227, 64.89929}, {-74.67313, 1.128359, 20.7835}};
    int entrances = 0;
    for (auto& p : w.parts)
        for (auto& o : p.objects) {
            if (o.gen != "FishEnter") continue;
            ++entrances;
            // An object's pose is relative to its part, so the offset is turned by the part's
            // rotation before the part's position is added.
            worldgen::DVec3 at = p.pose.position + p.pose.rotation * o.local.position;
            EXPECT_NEAR(glm::length(at), w.recipe.surfaceRadius, 1e-3) << o.name;
            // The body touches the trigger once its centre is closer than both radii together, so
            // the hero's radius is added to 2.5. Each entrance is held against both exits, not
            // just its own.
            for (auto& e : exits) EXPECT_GT(glm::distance(at, e), 2.5 + w.recipe.heroRadius) << o.name;
        }
    // Also shows that the checks above ran, since without any entrance the loops would pass
    // silently.
    EXPECT_EQ(entrances, 2);
}

// Every sea point within a monster's patrol reach lies under one of its patrol pieces, no piece
// lies on land, and the pieces sit on the sea.
TEST(Worldgen, MonsterPatrolPiecesCoverTheWaterWithinReach) {
    const auto& w = RealWorld();
    const double radius = w.recipe.surfaceRadius;
    int monsters = 0;
    for (auto& p : w.parts)
        for (auto& o : p.objects) {
            if (o.gen != "MonsterGen") continue;
            ++monsters;
            const worldgen::DVec3 home = p.pose.position + p.pose.rotation * o.local.position;
            // Parent first, then local: this takes directions from the generator's frame into the
            // world.
            const worldgen::DQuat genRotation = p.pose.rotation * o.local.rotation;
            // The reach is read from the recipe's part of the same name, and from its first
            // generator, so a monster has to come first in that list. Without a match it stays 0
            // and the check below stops the test.
            double reach = 0;
            for (auto& pr : w.recipe.parts)
                if (pr.name == p.name) reach = pr.gens[0].patrol;
            ASSERT_GT(reach, 15) << o.name;
            // Tiles that have a patrol piece; the sample points further down are looked up here by
            // tile.
            std::set<int> under;
            for (const worldgen::PatrolPiece& piece : o.patrol) {
                under.insert(piece.tile);
                // A negative region marks land.
                EXPECT_GE(w.tileRegion[size_t(piece.tile)], 0) << o.name << " piece on land";
                const worldgen::DVec3 up = genRotation * piece.local.rotation * worldgen::DVec3(0, 1, 0);
                // A piece's position is the middle of its slab, so the walkable top is half a
                // thickness further along the piece's own up direction. That top, not the middle,
                // has to lie at sea level.
                const worldgen::DVec3 top = home + genRotation * piece.local.position + up * (worldgen::kPatrolPieceThickness / 2);
                EXPECT_NEAR(glm::length(top), radius, 1e-3) << o.name;
            }
            // Rings of sample points out to the reach, along the sea from home.
            const worldgen::DVec3 up = glm::normalize(home);
            for (double d = 0; d <= reach; d += reach / 6)
                for (int k = 0; k < 24; ++k) {
                    // 24 directions, 15 degrees apart.
                    const double a = 2 * 3.14159265358979 * k / 24;
                    const worldgen::DVec3 side = genRotation * worldgen::DVec3(std::sin(a), 0, std::cos(a));
                    // Moves along the sphere and not along a flat plane: an arc of length d turns
                    // the direction by d / radius, so on a radius of 75 an arc of 15 would be 0.2
                    // radians. The axis is square to both up and side, which makes the turn lead
                    // towards side. The result has length 1, enough for a nearest-tile lookup.
                    const worldgen::DVec3 there = glm::angleAxis(d / radius, glm::normalize(glm::cross(up, side))) * up;
                    const int tile = w.sphere->Nearest(there);
                    // No piece may lie on land, so a sample that falls there has nothing to find.
                    if (w.tileRegion[size_t(tile)] < 0) continue;
                    EXPECT_TRUE(under.count(tile)) << o.name << " at " << d;
                }
        }
    EXPECT_EQ(monsters, 8);
}

TEST(Worldgen, OutputIsByteIdenticalAcrossRuns) {
    const auto& w = RealWorld();
    worldgen::Recipe recipe;
    worldgen::WorldModel again;
    std::string error;
    // A second full build in the same process. Any dependence on addresses, hash order or leftover
    // state would show as a difference from the shared model.
    ASSERT_TRUE(worldgen::LoadRecipe(kRecipe, recipe, error) && worldgen::BuildWorld(recipe, again, error)) << error;
    EXPECT_EQ(worldgen::WriteSceneJson(w), worldgen::WriteSceneJson(again));
    EXPECT_EQ(worldgen::WriteMonsterMapJson(w), worldgen::WriteMonsterMapJson(again));
    for (int r = 0; r < int(w.regions.size()); ++r)
        EXPECT_EQ(worldgen::WriteHexMapJson(w, r), worldgen::WriteHexMapJson(again, r));

    // The program itself, twice into two folders.
    const fs::path tool = fs::path(MAROVA_BINARY_DIR) / "bin" / "worldgen";
    // The comparisons within this process have already run at this point; just the part that needs
    // the program is skipped.
    if (!fs::exists(tool)) GTEST_SKIP() << "worldgen is not built";
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("worldgen_test_" + std::to_string(::getpid()));
    // Files left by an earlier process with the same id would upset the count below.
    fs::remove_all(root);
    for (const char* run : {"a", "b"}) {
        std::string cmd = tool.string() + " --recipe " + kRecipe + " --out " + (root / run).string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(root / "a")) {
        if (!e.is_regular_file()) continue;
        ++files;
        // The same relative path under the second run's folder.
        fs::path other = root / "b" / fs::relative(e.path(), root / "a");
        // If the second run did not write the file, it reads as empty and differs from any file
        // with content.
        EXPECT_EQ(ReadFile(e.path()), ReadFile(other)) << other;
    }
    EXPECT_EQ(files, 7);  // the scene, five map files, the monster map
    EXPECT_TRUE(fs::exists(root / "a" / "Packaged" / "HexMapStormSea.json"));
    fs::remove_all(root);
}

TEST(Worldgen, BadRecipesNameTheKey) {
    struct Case {
        const char* text;
        // Part of the message, usually the key at fault with its list index, as in costs[0].mat.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"regions": []})", "regions"},
        {R"({"regions": [{"name": "Nowhere", "size": 3}]})", "Nowhere"},
        {R"({"regions": [{"name": "ShallowSea", "size": 3, "costs": [{"mat": "Gold", "base": 2}]}]})", "costs[0].mat"},
        {R"({"regions": [{"name": "ShallowSea", "size": 3000}]})", "reached only"},
        {R"({"regions": [{"name": "ShallowSea", "size": 3, "costs": [{"mat": "Coral", "base": 2}]}],
             "parts": [{"name": "Coral_9", "at": "ShallowSea_0"}]})", "always-open"},
        {R"({"regions": [{"name": "ShallowSea", "size": 3}],
             "parts": [{"name": "Monster_9", "at": "ShallowSea_0", "gens": [{"gen": "MonsterGen", "patrol": 0}]}]})",
         "gens[0].patrol"},
    };
    for (const Case& c : cases) {
        worldgen::Recipe recipe;
        worldgen::WorldModel world;
        std::string error;
        // The message may come from either step; && leaves the build out when parsing has failed,
        // so the parser's error is not overwritten.
        bool ok = worldgen::ParseRecipe(c.text, "bad.json", recipe, error) && worldgen::BuildWorld(recipe, world, error);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// The generated scene in a world with every engine module: it loads without error lines, the fixed
// paths exist, map files match the cover tiles, and the colliders stand where the tiles are.
class WorldgenScene : public ::testing::Test {
protected:
    // The order counts: the engine modules go in before the scene is instantiated, and the error
    // count is read just before that.
    void SetUp() override {
        engine::InstallEngine(world);
        std::string error;
        // The scene text goes straight from the writer to the loader, without a file in between.
        auto prefab = engine::Prefab::FromText(worldgen::WriteSceneJson(RealWorld()), "Main.json", &error);
        ASSERT_TRUE(prefab) << error;
        // The count belongs to the log and not to this world, so tests compare against this
        // starting value instead of 0.
        errorsBefore = engine::Log::ErrorCount();
        world.Instantiate(*prefab);
        // One frame runs before the test body, so errors raised in it are counted as well.
        world.Frame(1.0f / 60);
    }
    engine::World world;
    std::int64_t errorsBefore = 0;
};

TEST_F(WorldgenScene, LoadsCleanlyWithTheFixedPaths) {
    // Covers both instantiating the scene and its first frame.
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore);
    for (const char* path : {"Main", "Earth/ShallowSea/ShallowSea_5", "Earth/StormSea/StormSea_0", "role/puppet",
                             "ShipLineWayRoot", "minigame_fish", "minigame_fish/playerStandPos", "Main/Coral/Coral_2",
                             "Main/Coral/Coral_3", "Main/Extra/Extra_0", "Main/Coral/Coral_3/Coral_3_3", "vcam1",
                             "vcam2", "Main Camera", "Earth/Land", "HexCombine"})
        EXPECT_TRUE(world.Find(path)) << path;
    EXPECT_EQ(world.GetLayers().NameToLayer("jiaose"), 6);
    EXPECT_EQ(world.Find("role/puppet")->Layer(), 6);
    // The body's scene pose stands upright on the sphere.
    engine::Transform* body = world.Find("role/puppet")->GetTransform();
    // The dot product of unit vectors is the cosine of the angle between them, so 0.999 allows a
    // tilt of about 2.6 degrees.
    EXPECT_GT(glm::dot(body->Up(), glm::normalize(body->Position())), 0.999f);
    // Every grandchild of Main is a part, inactive in the scene.
    for (auto* group : world.Find("Main")->GetTransform()->Children())
        for (auto* part : group->Children()) EXPECT_FALSE(part->GetGameObject()->ActiveSelf()) << part->GetGameObject()->Name();
    // Every lane route the lane table names is a child of the route root.
    std::ifstream lanes(std::string(MAROVA_SOURCE_DIR) + "/content/tables/ShipLane.txt");
    for (std::string line; std::getline(lanes, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The route is the last column. Without a tab, rfind gives npos, and npos + 1 wraps to 0,
        // which takes the whole line.
        std::string way = line.substr(line.rfind('\t') + 1);
        // A line that ends in a tab names no route and is passed over.
        if (!way.empty()) {
            EXPECT_TRUE(world.Find("ShipLineWayRoot/" + way)) << "lane route " << way;
        }
    }
    // Routes have at least two way points.
    for (auto* route : world.Find("ShipLineWayRoot")->GetTransform()->Children())
        EXPECT_GE(route->Children().size(), 2u) << route->GetGameObject()->Name();
}

TEST_F(WorldgenScene, MapFilesMatchTheCoverTiles) {
    const auto& w = RealWorld();
    for (int r = 0; r < int(w.regions.size()); ++r) {
        const std::string name = w.regions[size_t(r)].name;
        engine::json::Document doc;
        ASSERT_TRUE(engine::json::Parse(worldgen::WriteHexMapJson(w, r), doc)) << name;
        ASSERT_TRUE(doc.IsObject());
        EXPECT_EQ(doc.MemberCount(), w.regions[size_t(r)].covers.size());
        engine::GameObject* region = world.Find("Earth/" + name);
        ASSERT_TRUE(region) << name;
        // Together with the lookup by guid below, equal counts mean the region node holds its
        // cover tiles and nothing else.
        EXPECT_EQ(region->GetTransform()->Children().size(), doc.MemberCount());
        for (auto& m : doc.GetObject()) {
            const std::string guid = m.name.GetString();
            std::vector<std::string> keys;
            for (auto& k : m.value.GetObject()) keys.push_back(k.name.GetString());
            // Compared as a list, so the order in which the keys are written is fixed too, not
            // just which ones are there.
            EXPECT_EQ(keys, (std::vector<std::string>{"Guid", "MapId", "Position", "Rotation", "Scale", "conditions",
                                                      "preunlockHexIds", "RelateGuid", "ExtraRelateGuids"}));
            EXPECT_EQ(engine::json::GetString(m.value, "Guid"), guid);
            EXPECT_EQ(engine::json::GetInt(m.value, "MapId", 0), w.regions[size_t(r)].cityId);
            engine::GameObject* cover = world.Find("Earth/" + name + "/" + guid);
            ASSERT_TRUE(cover) << guid;
            engine::Vector3 pos = engine::json::GetVec3(m.value, "Position", {});
            // The file stores world poses, so they are compared with the node's world position and
            // rotation.
            EXPECT_LT(glm::distance(pos, cover->GetTransform()->Position()), 1e-4f) << guid;
            engine::Quaternion rot = engine::json::GetQuat(m.value, "Rotation", {});
            // A quaternion and its negative are the same rotation, hence the absolute value.
            // 0.99999 allows about half a degree.
            EXPECT_GT(std::abs(glm::dot(rot, cover->GetTransform()->Rotation())), 0.99999f) << guid;
            // +y of the tile points away from the centre.
            EXPECT_GT(glm::dot(cover->GetTransform()->Up(), glm::normalize(pos)), 0.9999f) << guid;
        }
    }
}

TEST_F(WorldgenScene, BodiesAtTileCentresFindTheirTileAndRegion) {
    const auto& w = RealWorld();
    // What each region's Area does at start: a mesh collider on every cover tile.
    for (auto& reg : w.regions)
        for (auto* tile : world.Find("Earth/" + reg.name)->GetTransform()->Children())
            tile->GetGameObject()->AddComponent<engine::MeshCollider>();
    // The region volumes are on their own layer, so the tile ray can leave them out and the
    // overlap test can ask for them alone.
    const std::uint32_t area = world.GetLayers().GetMask({"Area"});
    const std::uint32_t terrain = world.GetLayers().GetMask({"Terrain"});
    const double R = w.recipe.surfaceRadius;
    std::vector<engine::Collider*> hits;
    for (const char* guid : {"ShallowSea_5", "StormSea_0", "DeepSea_40", "ColdSea_100"}) {
        const auto* c = w.FindCover(guid);
        ASSERT_TRUE(c);
        const auto n = w.sphere->Tile(c->tile).normal;
        // The ray starts 3 above the sea, straight over the tile's centre, and points at the
        // centre of the sphere.
        engine::Vector3 above(n * (R + 3)), down(-n);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(above, down, hit, 10, ~area, false)) << guid;
        EXPECT_EQ(hit.collider->GetGameObject()->Name(), guid);
        // The cover's top stands coverTop above the sea, which shortens the way by that much: a
        // top at 0.5 would be hit after 2.5.
        EXPECT_NEAR(hit.distance, 3 - w.recipe.coverTop, 0.05) << guid;
        // The entry snapping ray of a tile finds the sea surface below it.
        ASSERT_TRUE(engine::Physics::Raycast(engine::Vector3(n * (R * 1.1)), down, hit, 150, terrain, true)) << guid;
        // The point is measured from the sphere's centre, so this is sea level whatever height the
        // ray started from.
        EXPECT_NEAR(glm::length(hit.point), R, 0.05) << guid;
        // A hero-sized body on the tile is inside exactly its region's trigger.
        engine::Physics::OverlapSphere(engine::Vector3(n * (R + 0.5)), 0.5f, hits, area, true);
        // Exactly one hit: a neighbouring region's volume must not reach over the centre of this
        // tile.
        ASSERT_EQ(hits.size(), 1u) << guid;
        EXPECT_EQ(hits[0]->GetGameObject()->Name(), w.regions[size_t(c->region)].name);
        EXPECT_TRUE(hits[0]->IsTrigger());
    }
    // Land tiles stand on "HexItem" (their Area merges them into one collider on that layer).
    for (auto* tile : world.Find("Earth/Land")->GetTransform()->Children())
        tile->GetGameObject()->AddComponent<engine::MeshCollider>();
    const auto n = w.sphere->Tile(w.landTiles[0]).normal;
    engine::RaycastHit hit;
    // The mask holds the sea's layer as well, so hitting Land_0 shows that the land lies above the
    // water here and is met first.
    ASSERT_TRUE(engine::Physics::Raycast(engine::Vector3(n * (R + 5)), engine::Vector3(-n), hit, 10,
                                         world.GetLayers().GetMask({"HexItem", "Terrain"}), false));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Land_0");
    EXPECT_EQ(hit.collider->GetGameObject()->Layer(), world.GetLayers().NameToLayer("HexItem"));
}

}  // namespace
