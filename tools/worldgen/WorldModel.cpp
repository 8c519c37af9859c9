// Laying the world out: regions grown over the tiling, tiles numbered and priced, parts placed on
// tiles and linked to the tiles that reveal them, ship-lane routes and clouds.
#include "tools/worldgen/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "engine/core/Json.h"

namespace worldgen {
namespace {

// Turns a recipe into a filled WorldModel in one run of BuildWorld, whose stages lean on what
// earlier ones stored. Tile ownership comes first, then numbering and covers, then overrides, then
// parts, and lane routes last look up their cities in the finished parts; clouds need only the
// recipe. Tiles, regions and covers refer to each other by index, while the recipe refers to
// covers by guid. The first broken rule stops the build with a message and false, leaving the
// model partly filled.
constexpr double kPi = 3.14159265358979323846;

// Poses are rounded once here, so the scene and the map files carry the very same numbers.
double Round6(double v) {
    // Keeps six decimals: 0.12345678 becomes 0.123457. A value such as -0.0000002 rounds to
    // negative zero, which compares equal to 0 and so is replaced by the plain 0 below.
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0"
}
DVec3 Round6(DVec3 v) { return {Round6(v.x), Round6(v.y), Round6(v.z)}; }
DQuat Round6(DQuat q) {
    q = glm::normalize(q);
    // q and -q are the same rotation, so the one with non-negative w is kept and equal rotations
    // come out with equal numbers.
    if (q.w < 0) q = -q;
    return DQuat(Round6(q.w), Round6(q.x), Round6(q.y), Round6(q.z));
}

DQuat FromTo(DVec3 a, DVec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN; hence the clamp.
    double d = std::clamp(glm::dot(a, b), -1.0, 1.0);
    // Parallel vectors have a zero cross product and thus no axis to turn about, so they get the
    // identity.
    if (d > 1 - 1e-12) return DQuat(1, 0, 0, 0);
    DVec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-12) {
        // Opposite vectors need a half turn about any axis perpendicular to a. Crossing with x
        // gives one unless a lies along x: for a = (1,0,0) that is zero too, and crossing with z
        // gives (0,-1,0).
        axis = glm::cross(a, DVec3(1, 0, 0));
        if (glm::length(axis) < 1e-6) axis = glm::cross(a, DVec3(0, 0, 1));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(axis));
}

// Rotation with +y = up and +z = forward (projected onto the plane of up).
DQuat UpForward(DVec3 up, DVec3 forward) {
    up = glm::normalize(up);
    // Drops the part of forward that points along up, leaving a tangent. The two inputs must not
    // be parallel, or nothing is left to normalize.
    forward = glm::normalize(forward - up * glm::dot(forward, up));
    // The order of the cross product matters: y cross z is x, so the three columns form a
    // right-handed rotation and not a mirror image.
    DVec3 right = glm::cross(up, forward);
    return glm::quat_cast(glm::dmat3(right, up, forward));
}

bool Fail(std::string& error, const std::string& text) {
    // Returns false so that a caller can set the message and leave in one statement.
    error = "world recipe: " + text;
    return false;
}

// "Coral_2" gives "Coral"; a name without an underscore is returned whole, because substr accepts
// npos as its length.
std::string PartGroup(const std::string& part) { return part.substr(0, part.find('_')); }

// The water tiles whose edge comes within `reach` (along the sea) of the generator's home, as
// pieces in the generator's frame. Land tiles are left out: the boats cannot go there either.
std::vector<PatrolPiece> PatrolPieces(const WorldModel& w, const Pose& gen, double reach) {
    std::vector<PatrolPiece> out;
    const double radius = w.recipe.surfaceRadius;
    const DVec3 home = glm::normalize(gen.position);
    // For a unit quaternion the conjugate is the inverse, so this takes world offsets into the
    // generator's frame.
    const DQuat inv = glm::conjugate(gen.rotation);
    for (int t = 0; t < w.sphere->Count(); ++t) {
        if (w.tileRegion[size_t(t)] < 0) continue;
        const double r = w.sphere->MeanCircumradius(t, radius);
        const double arc = std::acos(std::clamp(glm::dot(w.sphere->Tile(t).normal, home), -1.0, 1.0)) * radius;
        // Adding the tile's own radius keeps tiles that reach in only with their edge: with a
        // reach of 30 and a radius of 5, a centre 34 away stays and one 36 away is dropped.
        if (arc > reach + r) continue;
        // Sinking the centre by half the thickness brings the top face level with the sea.
        const Pose onSea = w.SurfacePose(t, -kPatrolPieceThickness / 2);
        PatrolPiece p;
        p.tile = t;
        p.local.position = Round6(inv * (onSea.position - gen.position));
        p.local.rotation = Round6(inv * onSea.rotation);
        p.radius = Round6(r * kPatrolPieceOverlap);
        out.push_back(p);
    }
    return out;
}

}  // namespace

const CoverTile* WorldModel::FindCover(const std::string& guid) const {
    // A linear scan that returns null for an unknown guid. The pointer refers into covers, so it
    // stays valid only while that vector does not grow; BuildWorld calls this once the covers are
    // complete.
    for (auto& c : covers)
        if (c.guid == guid) return &c;
    return nullptr;
}

Pose WorldModel::SurfacePose(int tile, double lift) const {
    const HexTile& t = sphere->Tile(tile);
    Pose p;
    p.position = Round6(t.normal * (recipe.surfaceRadius + lift));
    // UpForward flattens the direction to the corner onto the tangent plane, so the corner's
    // height does not tilt the tile.
    p.rotation = Round6(UpForward(t.normal, t.corners[0] - t.normal));
    return p;
}

bool BuildWorld(const Recipe& recipe, WorldModel& w, std::string& error) {
    // Clears what an earlier build left. The recipe passed in must not be w's own, since this
    // would empty it before it is copied.
    w = WorldModel();
    w.recipe = recipe;
    w.sphere = std::make_unique<HexSphere>(recipe.frequency);
    const HexSphere& sphere = *w.sphere;
    const int tileCount = sphere.Count();
    w.tileRegion.assign(size_t(tileCount), -1);

    // Regions grow together, one tile per region per round, each in breadth-first order from its
    // seed, so neighbouring seas share their borders fairly and every region stays connected.
    const size_t regionCount = recipe.regions.size();
    std::vector<std::deque<int>> frontier(regionCount);
    std::vector<int> claimed(regionCount, 0);
    std::vector<int> seedTile(regionCount);
    std::map<std::string, int> regionIndex;
    for (size_t r = 0; r < regionCount; ++r) {
        const RegionRecipe& rr = recipe.regions[r];
        if (!regionIndex.emplace(rr.name, int(r)).second) return Fail(error, "region " + rr.name + " is listed twice");
        if (!rr.entersFrom.empty()) {
            // The map holds just the regions read so far, plus this one, so a region must be
            // listed after the one it is entered from.
            auto it = regionIndex.find(rr.entersFrom);
            if (it == regionIndex.end() || it->second == int(r))
                return Fail(error, "region " + rr.name + ": entersFrom '" + rr.entersFrom + "' is no earlier region");
        }
        // The seeds are all claimed in this loop, before growth begins, so no region can swallow
        // the seed of a later one.
        seedTile[r] = sphere.Nearest(rr.seed);
        if (w.tileRegion[size_t(seedTile[r])] >= 0)
            return Fail(error, "region " + rr.name + ": its seed falls on the seed tile of another region");
        w.tileRegion[size_t(seedTile[r])] = int(r);
        claimed[r] = 1;
        for (int n : sphere.Tile(seedTile[r]).neighbours) frontier[r].push_back(n);
    }
    // Stops after a round in which no region gained a tile. With room for sizes 3 and 5, both
    // reach 3 after two rounds, then the second grows alone to 5.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t r = 0; r < regionCount; ++r) {
            if (claimed[r] >= recipe.regions[r].size) continue;
            while (!frontier[r].empty()) {
                int t = frontier[r].front();
                frontier[r].pop_front();
                // Neighbours are queued unchecked, so a tile can be queued twice or be taken by
                // another region meanwhile; such entries are dropped here without using up the
                // region's turn.
                if (w.tileRegion[size_t(t)] >= 0) continue;
                w.tileRegion[size_t(t)] = int(r);
                ++claimed[r];
                for (int n : sphere.Tile(t).neighbours) frontier[r].push_back(n);
                grew = true;
                break;
            }
        }
    }
    for (size_t r = 0; r < regionCount; ++r)
        if (claimed[r] < recipe.regions[r].size)
            return Fail(error, "region " + recipe.regions[r].name + " reached only " + std::to_string(claimed[r]) +
                                   " of its " + std::to_string(recipe.regions[r].size) + " tiles (no room left)");
    for (int t = 0; t < tileCount; ++t)
        if (w.tileRegion[size_t(t)] < 0) w.landTiles.push_back(t);

    // Numbering: breadth first inside the region from its gate (the tile facing the region it is
    // entered from) or, for the first region, from its seed; the open tiles come first.
    std::vector<int> parentOf(size_t(tileCount), -1);
    // Index into w.covers, or -1 for open tiles and land. An index stays right while the vector
    // grows, where a pointer would not.
    std::vector<int> coverOf(size_t(tileCount), -1);
    for (size_t r = 0; r < regionCount; ++r) {
        const RegionRecipe& rr = recipe.regions[r];
        RegionModel reg;
        reg.name = rr.name;
        reg.cityId = rr.cityId;
        reg.color = rr.color;
        int start = seedTile[r];
        if (!rr.entersFrom.empty()) {
            int from = regionIndex[rr.entersFrom];
            DVec3 toward = sphere.Tile(seedTile[size_t(from)]).normal;
            int best = -1;
            double bestDot = -2;
            for (int t = 0; t < tileCount; ++t) {
                if (w.tileRegion[size_t(t)] != int(r)) continue;
                bool touches = false;
                for (int n : sphere.Tile(t).neighbours) touches = touches || w.tileRegion[size_t(n)] == from;
                double d = glm::dot(sphere.Tile(t).normal, toward);
                // Among the tiles bordering the other region, picks the one best aligned with that
                // region's seed. The small margin lets the lower tile index win a near tie, so
                // rounding noise does not decide.
                if (touches && d > bestDot + 1e-12) {
                    bestDot = d;
                    best = t;
                }
            }
            // Happens when land or a third region lies between the two.
            if (best < 0) return Fail(error, "region " + rr.name + " does not touch " + rr.entersFrom + ", which it is entered from");
            start = best;
        }
        reg.gateTile = start;
        std::deque<int> queue{start};
        std::vector<char> seen(size_t(tileCount), 0);
        seen[size_t(start)] = 1;
        while (!queue.empty()) {
            int t = queue.front();
            queue.pop_front();
            reg.tiles.push_back(t);
            for (int n : sphere.Tile(t).neighbours)
                if (!seen[size_t(n)] && w.tileRegion[size_t(n)] == int(r)) {
                    // Marked when queued, not when taken out, so a tile with several visited
                    // neighbours enters once and keeps its first parent.
                    seen[size_t(n)] = 1;
                    parentOf[size_t(n)] = t;
                    queue.push_back(n);
                }
        }
        for (size_t i = 0; i < reg.tiles.size(); ++i) {
            int t = reg.tiles[i];
            // With 10 tiles and open = 3, positions 0 to 2 stay open and positions 3 to 9 become
            // serials 0 to 6. Raising open therefore shifts which tile each guid names, and with
            // it the overrides and parts that use those guids.
            if (int(i) < rr.open) {
                reg.openTiles.push_back(t);
                continue;
            }
            CoverTile c;
            c.region = int(r);
            c.tile = t;
            c.serial = int(reg.covers.size());
            c.guid = rr.name + "_" + std::to_string(c.serial);
            const double rc = sphere.MeanCircumradius(t, recipe.surfaceRadius) * recipe.tileScale;
            // The pose is the prism's centre, half a height below its top: a top of 0.1 and a
            // height of 1 give a lift of -0.4, spanning -0.9 to 0.1.
            c.pose = w.SurfacePose(t, recipe.coverTop - recipe.coverHeight / 2);
            c.scale = Round6(DVec3(rc, recipe.coverHeight, rc));
            for (const CostRule& rule : rr.costs)
                if (c.serial >= rule.from) {
                    int amount = int(std::lround(rule.base + rule.perTile * double(c.serial - rule.from)));
                    c.conditions.push_back({rule.matId, std::max(1, amount)});
                }
            // Both indices are taken before the push, while the size still equals the new cover's
            // position.
            coverOf[size_t(t)] = int(w.covers.size());
            reg.covers.push_back(int(w.covers.size()));
            w.covers.push_back(std::move(c));
        }
        w.regions.push_back(std::move(reg));
    }
    // Prerequisites: the tile it was reached from; a gate waits for its neighbour in the region it
    // is entered from (the lowest serial there).
    for (auto& c : w.covers) {
        int parent = parentOf[size_t(c.tile)];
        // A tile reached from an open tile gets no prerequisite here, so it can be the start of a
        // chain.
        if (parent >= 0 && coverOf[size_t(parent)] >= 0) c.preunlockHexIds.push_back(w.covers[size_t(coverOf[size_t(parent)])].guid);
        const RegionRecipe& rr = recipe.regions[size_t(c.region)];
        if (c.tile == w.regions[size_t(c.region)].gateTile && !rr.entersFrom.empty()) {
            int from = regionIndex[rr.entersFrom];
            const CoverTile* best = nullptr;
            for (int n : sphere.Tile(c.tile).neighbours)
                if (w.tileRegion[size_t(n)] == from && coverOf[size_t(n)] >= 0) {
                    const CoverTile& o = w.covers[size_t(coverOf[size_t(n)])];
                    if (!best || o.serial < best->serial) best = &o;
                }
            // If the gate borders only open tiles of the other region, there is nothing to wait
            // for and the list stays as it is.
            if (best) c.preunlockHexIds.push_back(best->guid);
        }
    }
    for (const TileOverride& o : recipe.tiles) {
        auto it = std::find_if(w.covers.begin(), w.covers.end(), [&](auto& c) { return c.guid == o.guid; });
        if (it == w.covers.end()) return Fail(error, "tiles." + o.guid + " names no cover tile");
        if (o.hasCost) {
            std::set<int> mats;
            for (auto& c : o.cost)
                if (!mats.insert(c.matId).second) return Fail(error, "tiles." + o.guid + ".cost lists a material twice");
            // An override replaces the generated list as a whole. An empty cost is caught by the
            // check after this loop, while an empty pre simply removes the prerequisites.
            it->conditions = o.cost;
        }
        if (o.hasPre) {
            for (auto& g : o.pre)
                if (!w.FindCover(g) || g == o.guid) return Fail(error, "tiles." + o.guid + ".pre names no other tile: " + g);
            it->preunlockHexIds = o.pre;
        }
    }
    for (auto& c : w.covers)
        if (c.conditions.empty()) return Fail(error, "tile " + c.guid + " has no cost (add a cost rule or an override)");

    // Parts.
    auto resolveTile = [&](const std::string& ref, int& tile) {
        // A guid is tried first, then the form "<Region>/open/<i>".
        if (const CoverTile* c = w.FindCover(ref)) {
            tile = c->tile;
            return true;
        }
        size_t a = ref.find("/open/");
        if (a == std::string::npos) return false;
        auto it = regionIndex.find(ref.substr(0, a));
        if (it == regionIndex.end()) return false;
        const auto& open = w.regions[size_t(it->second)].openTiles;
        char* end = nullptr;
        // The offset 6 skips "/open/": in "Sea/open/2" the match is at 3 and parsing starts at 9.
        // Text after the number, as in "2x", leaves end short of the terminator and is refused
        // below.
        long i = std::strtol(ref.c_str() + a + 6, &end, 10);
        if (*end != 0 || i < 0 || i >= long(open.size())) return false;
        tile = open[size_t(i)];
        return true;
    };
    // Object names must be unique across all parts, not just within their own.
    std::set<std::string> partNames, objectNames;
    for (const PartRecipe& pr : recipe.parts) {
        PartModel part;
        part.name = pr.name;
        part.group = PartGroup(pr.name);
        if (!partNames.insert(pr.name).second) return Fail(error, "part " + pr.name + " is listed twice");
        if (!resolveTile(pr.at, part.tile)) return Fail(error, "part " + pr.name + ": 'at' names no tile: " + pr.at);
        part.revealedBy = pr.revealedBy;
        if (pr.revealedBy.empty()) {
            bool fixed = false;
            for (auto* n : kAlwaysOpenParts) fixed = fixed || pr.name == n;
            if (!fixed) return Fail(error, "part " + pr.name + " has no revealedBy tile and is not one of the always-open parts");
            part.cityId = 101;
        } else {
            const CoverTile* c = w.FindCover(pr.revealedBy);
            if (!c) return Fail(error, "part " + pr.name + ": revealedBy names no tile: " + pr.revealedBy);
            // The city comes from the region of the revealing tile, which may differ from the
            // region the part stands in.
            part.cityId = w.regions[size_t(c->region)].cityId;
        }
        part.pose = w.SurfacePose(part.tile);
        const DQuat inv = glm::conjugate(part.pose.rotation);

        int total = 0;
        // Only objects without a direction share the ring, so the others must not widen its
        // spacing.
        for (auto& g : pr.gens) total += g.hasDirection ? 0 : g.count;
        std::vector<GenObject> gens, others;
        int ring = 0;
        for (const GenRecipe& g : pr.gens) {
            for (int k = 0; k < g.count; ++k) {
                GenObject o;
                o.gen = g.gen;
                o.kind = g.kind;
                o.valuesJson = g.valuesJson;
                if (g.hasDirection) {
                    DVec3 up = glm::normalize(g.direction);
                    DVec3 world = up * recipe.surfaceRadius;
                    o.local.position = Round6(inv * (world - part.pose.position));
                    // Tilts the part's own orientation by the shortest turn onto the new up, then
                    // expresses it in the part's frame. Copies from a count above 1 share this one
                    // pose.
                    o.local.rotation = Round6(inv * (FromTo(part.pose.rotation * DVec3(0, 1, 0), up) * part.pose.rotation));
                } else {
                    // Even steps around a circle, starting at +z: with 4 objects and a spread of 4
                    // the second sits at (4, 0, 0). A lone object stays in the centre.
                    double a = 2 * kPi * double(ring) / double(std::max(1, total));
                    double s = total > 1 ? pr.spread : 0;
                    o.local.position = Round6(DVec3(s * std::sin(a), 0, s * std::cos(a)));
                    ++ring;
                }
                if (g.gen == "MonsterGen") {
                    // Rebuilt from the rounded local pose, so the patrol pieces are relative to
                    // the pose that is stored.
                    const Pose gen{part.pose.position + part.pose.rotation * o.local.position,
                                   part.pose.rotation * o.local.rotation};
                    o.patrol = PatrolPieces(w, gen, g.patrol);
                }
                (g.gen == "FishEnter" ? others : gens).push_back(std::move(o));
            }
        }
        part.objects = std::move(gens);
        for (auto& o : others) part.objects.push_back(std::move(o));
        // Naming waits until the FishEnter objects have moved to the back, so the number in a name
        // is the final position in the list.
        for (size_t i = 0; i < part.objects.size(); ++i) {
            GenObject& o = part.objects[i];
            std::string idx = std::to_string(i);
            // In part Coral_2, a MatGen of kind Coral at position 0 is named Coral_2_0, and one of
            // kind Reef at position 1 is Reef_Coral_2_1.
            if (o.gen == "MatGen") o.name = o.kind == part.group ? part.name + "_" + idx : o.kind + "_" + part.name + "_" + idx;
            else if (o.gen == "HexGen") o.name = o.kind.empty() ? "TransferDoor" : o.kind;
            else o.name = (o.kind.empty() ? o.gen : o.kind) + "_" + part.name + "_" + idx;
            if (!objectNames.insert(o.name).second) return Fail(error, "part " + pr.name + ": object name " + o.name + " is used twice");
        }
        w.parts.push_back(std::move(part));
    }
    // The loop above lets no other part go without a revealing tile; this makes sure the listed
    // ones all exist.
    for (auto* n : kAlwaysOpenParts)
        if (!partNames.count(n)) return Fail(error, std::string("the always-open part ") + n + " is missing");
    // Each part is named by exactly one tile: its first part becomes RelateGuid, later ones extras.
    for (const PartModel& p : w.parts) {
        if (p.revealedBy.empty()) continue;
        // The search cannot fail, because the guid was already resolved when the part was built.
        // Recipe order decides which part is the first.
        auto& c = *std::find_if(w.covers.begin(), w.covers.end(), [&](auto& x) { return x.guid == p.revealedBy; });
        if (c.relateGuid.empty()) c.relateGuid = p.name;
        else c.extraRelateGuids.push_back(p.name);
    }

    // Ship-lane routes between the CITY generators of two regions, along the great circle.
    auto cityPosition = [&](const std::string& region, DVec3& out) {
        for (const PartModel& p : w.parts)
            for (const GenObject& o : p.objects) {
                if (o.gen != "CityGen") continue;
                engine::json::Document d;
                // Values that do not parse to an object just rule the generator out; the lane
                // fails only if no generator matches.
                if (!engine::json::Parse(o.valuesJson, d) || !d.IsObject()) continue;
                if (engine::json::GetString(d, "buildType", "CITY") != "CITY") continue;
                if (engine::json::GetString(d, "cityType") != region) continue;
                out = p.pose.position + p.pose.rotation * o.local.position;
                return true;
            }
        return false;
    };
    std::set<std::string> ways;
    for (const LaneRecipe& lane : recipe.lanes) {
        // Forward and return names share one set, so a return route cannot reuse its own forward
        // name either.
        if (lane.way.empty() || !ways.insert(lane.way).second)
            return Fail(error, "lane route '" + lane.way + "' is unnamed or listed twice");
        DVec3 a, b;
        if (!cityPosition(lane.from, a) || !cityPosition(lane.to, b))
            return Fail(error, "lane route " + lane.way + ": no CITY generator for " + lane.from + " or " + lane.to);
        DVec3 ua = glm::normalize(a), ub = glm::normalize(b);
        double angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0, 1.0));
        double r = recipe.surfaceRadius + recipe.laneLift;
        // Rounding up keeps the gaps within laneSpacing. At radius 73.2, an angle of 0.5 and a
        // spacing of 6, the arc of 36.6 takes 7 steps, so 8 points about 5.2 apart. At least one
        // step means both ends are present.
        int steps = std::max(1, int(std::ceil(angle * r / recipe.laneSpacing)));
        RouteModel route;
        route.way = lane.way;
        for (int i = 0; i <= steps; ++i) {
            double t = double(i) / double(steps);
            // Spherical interpolation: equal steps of t turn by equal angles, from ua at 0 to ub
            // at 1. Nearly coinciding cities would divide by a sine close to zero, so they use ua
            // throughout.
            DVec3 d = angle < 1e-9 ? ua
                                   : (std::sin((1 - t) * angle) * ua + std::sin(t * angle) * ub) / std::sin(angle);
            route.points.push_back(Round6(glm::normalize(d) * r));
        }
        if (!lane.back.empty()) {
            if (!ways.insert(lane.back).second) return Fail(error, "lane route '" + lane.back + "' is listed twice");
            // The reversed copy must be made before the move below empties route.
            RouteModel back{lane.back, {route.points.rbegin(), route.points.rend()}};
            w.routes.push_back(std::move(route));
            w.routes.push_back(std::move(back));
        } else {
            w.routes.push_back(std::move(route));
        }
    }

    // Clouds: fixed pseudo-random directions (the raw generator output is the same everywhere).
    std::mt19937 rng(std::uint32_t(recipe.cloudSeed));
    // Divides by 2^32 to get a value from 0 up to but not including 1. The standard library's
    // distributions may differ between implementations, so none is used.
    auto unit = [&] { return double(rng()) / 4294967296.0; };
    for (int i = 0; i < recipe.cloudCount; ++i) {
        // A uniform height gives an even spread over the sphere's area, where a uniform polar
        // angle would crowd the poles. Height is drawn before the angle, and swapping the draws
        // would move the clouds. The max guards the root against rounding below zero.
        double z = 2 * unit() - 1, phi = 2 * kPi * unit(), s = std::sqrt(std::max(0.0, 1 - z * z));
        DVec3 up(s * std::cos(phi), z, s * std::sin(phi));
        Pose p;
        p.position = Round6(up * (recipe.surfaceRadius + recipe.cloudAltitude));
        p.rotation = Round6(FromTo(DVec3(0, 1, 0), up));
        w.clouds.push_back(p);
    }
    return true;
}

}  // namespace worldgen
