// The main scene as the engine's scene JSON. Layout (fixed names the game looks up):
//   Main/<Kind>/<Kind>_<n>      world parts, inactive, generator objects first
//   Earth/<Region>              Area + region trigger (one mesh trigger made of the region's tiles)
//   Earth/<Region>/<guid>       cover tiles; Earth/Land: land tiles (Area without region)
//   Globe                       the sea surface sphere on "Terrain"
//   role/puppet                 the hero's body at its reset pose
//   ShipLineWayRoot/<way>/p<i>  lane routes; minigame_fish; Clouds; HexCombine; cameras; Volume
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "tools/worldgen/Writers.h"

namespace worldgen {
namespace {

using rapidjson::Value;

// Rounds to the nearest 1/scale, halves away from zero, to keep the JSON short: scale 1e4 keeps
// four decimals, so 0.66574 becomes 0.6657.
double Round(double v, double scale) {
    double r = std::round(v * scale) / scale;
    // Small negative values round to minus zero, which the writer would print as -0.0. Returning a
    // plain 0 gives both signs the same text: -0.00003 at 1e4 goes to -0.3, then -0, then 0.
    return r == 0 ? 0 : r;
}

// Builds the whole scene as one rapidjson tree and prints it. The helpers make values from the
// shared allocator, the per-part methods return finished subtrees, and Build() joins them. Adding
// a value to an object or array moves it and leaves the source null, so a node has to be complete
// before it is handed to its parent. The world model is held by reference and must outlive the
// builder.
class SceneBuilder {
public:
    explicit SceneBuilder(const WorldModel& w) : w_(w), a_(doc_.GetAllocator()) {}

    std::string Build();

private:
    // Copies the text into the document's allocator, so temporaries such as a std::to_string
    // result can be passed. Literals given straight to AddMember are only referenced, which works
    // because they live as long as the program.
    Value Str(const std::string& s) { return Value(s.c_str(), rapidjson::SizeType(s.size()), a_); }
    // Writes the numbers as they are. Callers whose values come out of trigonometry or a division
    // round them first.
    Value Vec(DVec3 v) {
        Value arr(rapidjson::kArrayType);
        arr.PushBack(v.x, a_).PushBack(v.y, a_).PushBack(v.z, a_);
        return arr;
    }
    Value Quat(DQuat q) {
        Value arr(rapidjson::kArrayType);
        arr.PushBack(q.x, a_).PushBack(q.y, a_).PushBack(q.z, a_).PushBack(q.w, a_);
        return arr;
    }
    // Widening a float to double exposes its error: 0.45f would print as 0.44999998807907104. Four
    // decimals bring it back to 0.45.
    Value Colour(const std::array<float, 4>& c) {
        Value arr(rapidjson::kArrayType);
        for (float f : c) arr.PushBack(Round(f, 1e4), a_);
        return arr;
    }
    Value Object(const std::string& name) {
        Value o(rapidjson::kObjectType);
        o.AddMember("name", Str(name), a_);
        return o;
    }
    void SetPose(Value& o, const Pose& p) {
        o.AddMember("position", Vec(p.position), a_);
        o.AddMember("rotation", Quat(p.rotation), a_);
    }
    // Takes the value by copy of the handle, so a temporary can be passed and is then moved into
    // the object. There is no check for an existing key, so setting one twice would write it
    // twice.
    void Set(Value& o, const char* key, Value v) { o.AddMember(Value(key, a_), v, a_); }
    void Layer(Value& o, const std::string& layer) { Set(o, "layer", Str(layer)); }
    // Creates the array on first use, so an object without components has no such member. The
    // returned reference points into the object's member storage, which may be reallocated by the
    // next AddMember on it; use it at once and don't keep it.
    Value& Components(Value& o) {
        if (!o.HasMember("components")) o.AddMember("components", Value(rapidjson::kArrayType), a_);
        return o["components"];
    }
    // Works like Components(), with the same short-lived reference. Children stay in the order
    // they are pushed, and some objects below are found by child index.
    Value& Children(Value& o) {
        if (!o.HasMember("children")) o.AddMember("children", Value(rapidjson::kArrayType), a_);
        return o["children"];
    }
    Value Component(const std::string& type) {
        Value c(rapidjson::kObjectType);
        c.AddMember("type", Str(type), a_);
        return c;
    }
    // A component whose fields come from the recipe as written there.
    Value ComponentWith(const std::string& type, const std::string& valuesJson) {
        Value c = Component(type);
        // This document has its own allocator, which is freed on return, so names and values are
        // deep-copied into the scene's allocator.
        engine::json::Document values;
        // Text that doesn't parse, or isn't a JSON object, leaves a component with nothing but its
        // type. A "type" key inside the recipe values is skipped, so the caller's type stands and
        // the key isn't written twice.
        if (engine::json::Parse(valuesJson, values) && values.IsObject())
            for (auto& m : values.GetObject())
                if (std::string(m.name.GetString()) != "type") c.AddMember(Value(m.name, a_), Value(m.value, a_), a_);
        return c;
    }
    void Mesh(Value& o, const char* mesh, const std::array<float, 4>& colour) {
        Value f = Component("MeshFilter");
        f.AddMember("mesh", Str(mesh), a_);
        Components(o).PushBack(f, a_);
        Value r = Component("MeshRenderer");
        r.AddMember("color", Colour(colour), a_);
        Components(o).PushBack(r, a_);
    }
    // A visible piece: a primitive at a local position and scale.
    Value Piece(const std::string& name, const char* mesh, const std::array<float, 4>& colour, DVec3 pos, DVec3 scale) {
        Value o = Object(name);
        Set(o, "position", Vec(pos));
        Set(o, "scale", Vec(scale));
        Mesh(o, mesh, colour);
        return o;
    }
    Value Capsule(double radius, double height, DVec3 centre) {
        Value c = Component("CapsuleCollider");
        c.AddMember("radius", radius, a_).AddMember("height", height, a_);
        c.AddMember("center", Vec(centre), a_);
        return c;
    }

    Value MainRoot();
    Value GenObjectValue(const PartModel& part, const GenObject& g);
    Value EarthRoot();
    Value RegionTrigger(const RegionModel& reg);
    Value Globe();
    Value Role();
    Value Lanes();
    Value Fishing();
    Value Clouds();
    void Cameras(Value& objects);

    const WorldModel& w_;
    rapidjson::Document doc_;
    rapidjson::Document::AllocatorType& a_;
};

const std::array<float, 4> kWhite{1, 1, 1, 1};

// Fills the document root first, then collects the top-level objects in a local array and moves
// that in last. The array order is the order of the root objects in the scene.
std::string SceneBuilder::Build() {
    doc_.SetObject();
    doc_.AddMember("scene", "Main", a_);
    Value layers(rapidjson::kObjectType);
    // JSON keys must be strings, so the layer numbers are written as text.
    for (auto& [n, name] : kSceneLayers) layers.AddMember(Str(std::to_string(n)), Str(name), a_);
    doc_.AddMember("layers", layers, a_);
    Value objects(rapidjson::kArrayType);
    objects.PushBack(MainRoot(), a_);
    objects.PushBack(EarthRoot(), a_);
    objects.PushBack(Object("HexCombine"), a_);
    objects.PushBack(Globe(), a_);
    objects.PushBack(Role(), a_);
    objects.PushBack(Lanes(), a_);
    objects.PushBack(Fishing(), a_);
    objects.PushBack(Clouds(), a_);
    // Adds several root objects itself, which is why it takes the array instead of returning one
    // value.
    Cameras(objects);
    doc_.AddMember("objects", objects, a_);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // One space of indent and arrays kept on one line hold the file small while positions and
    // colours stay readable.
    writer.SetIndent(' ', 1);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    doc_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Groups the flat part list in two passes: first the distinct group names in order of first
// appearance, then the parts of each group in model order. Parts in groups A, B, A give A with the
// first and third part, then B with the second. The order is therefore stable from run to run for
// the same model.
Value SceneBuilder::MainRoot() {
    Value main = Object("Main");
    std::vector<std::string> groups;
    for (auto& p : w_.parts)
        if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) groups.push_back(p.group);
    for (auto& g : groups) {
        Value group = Object(g);
        for (auto& p : w_.parts) {
            if (p.group != g) continue;
            Value part = Object(p.name);
            part.AddMember("active", false, a_);
            SetPose(part, p.pose);
            for (auto& o : p.objects) Children(part).PushBack(GenObjectValue(p, o), a_);
            Children(group).PushBack(part, a_);
        }
        Children(main).PushBack(group, a_);
    }
    return main;
}

// Node looks by name prefix: the five-piece groups are what the node logics switch as stock runs out.
struct NodeLook {
    // Compared as a whole with GenObject::kind, so a kind has to match exactly to get its look.
    const char* kind;
    const char* mesh;
    std::array<float, 4> colour;
    // How many primitives are set in a ring around the node's centre.
    int pieces;
};
const NodeLook kNodeLooks[] = {
    {"Coral", "Cone", {1, 0.45f, 0.55f, 1}, 5},   {"Reef", "Sphere", {0.55f, 0.55f, 0.6f, 1}, 5},
    {"Ice", "Box", {0.8f, 0.95f, 1, 1}, 5},        {"Wood", "Cylinder", {0.55f, 0.35f, 0.2f, 1}, 3},
    {"Petrol", "Cylinder", {0.15f, 0.15f, 0.2f, 1}, 3}, {"Fish", "Sphere", {1, 0.55f, 0.2f, 1}, 4},
    {"Treasure", "Box", {1, 0.8f, 0.2f, 1}, 3},
};

// Every object gets its name and local pose; the branch for its generator type then adds layer,
// components and visible children. A generator type that matches no branch yields the bare named
// pose.
Value SceneBuilder::GenObjectValue(const PartModel& part, const GenObject& g) {
    Value o = Object(g.name);
    SetPose(o, g.local);
    if (g.gen == "MatGen") {
        Layer(o, "Mat");
        Components(o).PushBack(ComponentWith("MatGen", g.valuesJson), a_);
        // The look for kinds that aren't in the table: three grey spheres.
        NodeLook look{"", "Sphere", {0.7f, 0.7f, 0.7f, 1}, 3};
        for (auto& l : kNodeLooks)
            if (g.kind == l.kind) look = l;
        if (g.kind == "Fish") {
            Value c = Component("SphereCollider");
            c.AddMember("radius", 1.5, a_);
            Components(o).PushBack(c, a_);
        } else {
            // The centre is at half the height, so the capsule stands on the object's origin and
            // reaches up to y = 3. The city and ADGen capsules below don't differ in this: 8 high
            // is centred at 4, 3 high at 1.5.
            Components(o).PushBack(Capsule(1.2, 3, {0, 1.5, 0}), a_);
        }
        // Coral, reef and ice switch the first four pieces of a five-piece group; wood and oil
        // switch the generator's own children, so their pieces sit right under it.
        const bool flat = g.kind == "Wood" || g.kind == "Petrol";
        Value model = Object("model");
        // The loop below fills whichever node this refers to: the generator object itself for flat
        // kinds, otherwise the "model" child.
        Value& pieces = flat ? o : model;
        for (int i = 0; i < look.pieces; ++i) {
            // Spreads the pieces evenly on a circle of radius 0.7, starting at +z. With five
            // pieces, number 0 is at (0, 0.5, 0.7) and number 1, at 72 degrees, at (0.6657, 0.5,
            // 0.2163).
            double a = 6.283185307179586 * i / look.pieces;
            Children(pieces).PushBack(Piece("piece_" + std::to_string(i), look.mesh, look.colour,
                                            {Round(0.7 * std::sin(a), 1e4), 0.5, Round(0.7 * std::cos(a), 1e4)},
                                            {0.6, 1, 0.6}),
                                      a_);
        }
        // Must come after the loop, because pushing moves the model away and the reference used
        // above would then point at an emptied value. For flat kinds the unused model is simply
        // dropped.
        if (!flat) Children(o).PushBack(model, a_);
    } else if (g.gen == "CityGen") {
        Layer(o, "City");
        Components(o).PushBack(ComponentWith("CityGen", g.valuesJson), a_);
        Components(o).PushBack(Capsule(2.5, 8, {0, 4, 0}), a_);
        Children(o).PushBack(Piece("model", "Box", {0.95f, 0.9f, 0.8f, 1}, {0, 3, 0}, {4, 6, 4}), a_);
    } else if (g.gen == "MonsterGen") {
        Layer(o, "Monster");
        Components(o).PushBack(ComponentWith("MonsterGen", g.valuesJson), a_);
        // The patrol area: a surface baked from the invisible water pieces below (one flat hexagon
        // per sea tile within reach, so it follows the sphere), rebuilt by the generator when it
        // shows the monster. Coarser cells than the default: the area is up to 80 units across.
        // Only the pieces (sea, "Terrain") count: the marker sphere would punch a hole at home.
        Value nav = Component("NavMeshSurface");
        nav.AddMember("collectObjects", "Children", a_).AddMember("buildOnStart", false, a_);
        Value mask(rapidjson::kArrayType);
        mask.PushBack("Terrain", a_);
        nav.AddMember("layerMask", mask, a_);
        nav.AddMember("cellSize", 0.4, a_).AddMember("cellHeight", 0.1, a_);
        Components(o).PushBack(nav, a_);
        Mesh(o, "Sphere", {1, 0.2f, 0.2f, 1});  // marker, hidden by the generator at start
        Value patrol = Object("patrol");
        for (const PatrolPiece& piece : g.patrol) {
            Value p = Object("sea_" + std::to_string(piece.tile));
            Layer(p, "Terrain");
            SetPose(p, piece.local);
            // The hexagon's radius scales x and z, while y carries the thickness of the slab.
            Set(p, "scale", Vec({piece.radius, kPatrolPieceThickness, piece.radius}));
            // A filter without a renderer gives the surface its geometry and draws nothing. Mesh()
            // would add a renderer and make the patrol area visible.
            Value filter = Component("MeshFilter");
            filter.AddMember("mesh", "HexPrism", a_);
            Components(p).PushBack(filter, a_);
            Children(patrol).PushBack(p, a_);
        }
        Children(o).PushBack(patrol, a_);
    } else if (g.gen == "ADGen") {
        Components(o).PushBack(ComponentWith("ADGen", g.valuesJson), a_);
        Components(o).PushBack(Capsule(1, 3, {0, 1.5, 0}), a_);
        Children(o).PushBack(Piece("model", "Cylinder", {0.3f, 0.9f, 0.4f, 1}, {0, 1, 0}, {1.2, 1, 1.2}), a_);
    } else if (g.gen == "HexGen") {
        // The door: child 1 is the base (body, then the look once repaired); "active" holds the
        // three parts in repair order, their names being save keys, hidden until repaired.
        Components(o).PushBack(ComponentWith("HexGen", g.valuesJson), a_);
        // Pushed before "base" so that the base ends up as child 1. A new child has to go after
        // these, or the index shifts.
        Children(o).PushBack(Piece("frame", "Box", {0.5f, 0.45f, 0.4f, 1}, {0, 3, 0}, {6, 0.5, 1}), a_);
        Value base = Object("base");
        Children(base).PushBack(Piece("body", "Cylinder", {0.45f, 0.4f, 0.35f, 1}, {0, -0.5, 0}, {5, 0.5, 5}), a_);
        Value repaired = Piece("repaired", "Cylinder", {0.9f, 0.85f, 0.5f, 1}, {0, 0.2, 0}, {5, 0.1, 5});
        repaired.AddMember("active", false, a_);
        Children(base).PushBack(repaired, a_);
        Children(o).PushBack(base, a_);
        Value active = Object("active");
        // The three parts stand side by side at x = -2, 0 and 2. Their names are built from the
        // object's own name plus the index, so renaming the object also changes the save keys.
        for (int i = 0; i < 3; ++i) {
            Value piece = Piece(g.name + "_part_" + std::to_string(i), "Box", {0.6f, 0.6f, 0.7f, 1},
                                {-2 + 2.0 * i, 1.5, 0}, {0.8, 3, 0.8});
            piece.AddMember("active", false, a_);
            Children(active).PushBack(piece, a_);
        }
        Children(o).PushBack(active, a_);
    } else if (g.gen == "FishEnter") {
        // Here the component type differs from the generator name that selects the branch; in the
        // other branches the two are the same.
        Components(o).PushBack(ComponentWith("EntityFishGameEnter", g.valuesJson), a_);
        Value c = Component("SphereCollider");
        // A trigger reports that something entered without blocking it, so the hero can move onto
        // the spot.
        c.AddMember("isTrigger", true, a_).AddMember("radius", 2.5, a_);
        Components(o).PushBack(c, a_);
        Children(o).PushBack(Piece("model", "Cylinder", {0.2f, 0.8f, 1, 1}, {0, 0.05, 0}, {4, 0.05, 4}), a_);
    }
    (void)part;
    return o;
}

// Each region is its trigger object with the cover tiles as children. Land tiles belong to no
// region and are gathered afterwards under one extra child.
Value SceneBuilder::EarthRoot() {
    const Recipe& rc = w_.recipe;
    Value earth = Object("Earth");
    for (const RegionModel& reg : w_.regions) {
        Value region = RegionTrigger(reg);
        // Covers are stored as indices into the world's cover list, not as tile numbers of the
        // sphere.
        for (int ci : reg.covers) {
            const CoverTile& c = w_.covers[size_t(ci)];
            Value tile = Object(c.guid);
            Layer(tile, rc.coverLayer);
            SetPose(tile, c.pose);
            Set(tile, "scale", Vec(c.scale));
            Mesh(tile, "HexPrism", reg.color);
            if (c.guid == "StormSea_0") {
                // The storm gate is the octopus itself; its children undo the tile's scale.
                Components(tile).PushBack(Component("HexGuard"), a_);
                // Sized in the tile's own space, so the tile's scale stretches it: radius 0.5 and
                // height 1 become as wide and tall as the scale makes them.
                Components(tile).PushBack(Capsule(0.5, 1, {0, 0.5, 0}), a_);
                // The inverse of the tile's scale. A tile scaled (4, 0.5, 4) gives (0.25, 2,
                // 0.25), and the product is 1 on each axis, so the head keeps its round shape and
                // its size in world units. This needs a tile scale without a zero component.
                DVec3 undo(1 / c.scale.x, 1 / c.scale.y, 1 / c.scale.z);
                // Its position is still measured in the scaled tile space; only what lies inside
                // the octopus is back in world units. In the controller below no transition leaves
                // Walk, so once the run has begun the animation stays there.
                Value body = Object("octopus");
                Set(body, "position", Vec({0, 0.5, 0}));
                Set(body, "scale", Vec({Round(undo.x, 1e6), Round(undo.y, 1e6), Round(undo.z, 1e6)}));
                // Idle; "Warn" once (a second); "IsWalking" while it runs off.
                Components(body).PushBack(
                    ComponentWith("Animator",
                                  R"({"controller": {"parameters": [{"name": "Warn", "type": "trigger"},)"
                                  R"( {"name": "IsWalking", "type": "bool"}],)"
                                  R"( "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true},)"
                                  R"( {"name": "Warn", "clip": "warn", "length": 1},)"
                                  R"( {"name": "Walk", "clip": "walk", "length": 0.6, "loop": true}],)"
                                  R"( "transitions": [{"from": "Any", "to": "Walk", "conditions": [{"param": "IsWalking", "mode": "true"}]},)"
                                  R"( {"from": "Idle", "to": "Warn", "conditions": [{"param": "Warn", "mode": "true"}]},)"
                                  R"( {"from": "Warn", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}})"),
                    a_);
                Components(body).PushBack(Component("AnimatorPuppet"), a_);
                Children(body).PushBack(Piece("head", "Sphere", {0.6f, 0.2f, 0.7f, 1}, {0, 2, 0}, {3, 3, 3}), a_);
                Children(tile).PushBack(body, a_);
                // Its wake while it runs off: shown by HexGuard 0.3 s into the run.
                Value particles = Object("particles");
                particles.AddMember("active", false, a_);
                Value wake = Component("ParticleSystem");
                wake.AddMember("loop", true, a_).AddMember("duration", 1.0, a_).AddMember("rateOverTime", 30, a_);
                // In world space the emitted particles stay where they were born, which leaves a
                // trail behind the moving tile instead of a cloud carried along with it.
                wake.AddMember("startColor", Colour({0.85f, 0.95f, 1, 1}), a_).AddMember("simulationSpace", "World", a_);
                Components(particles).PushBack(wake, a_);
                Children(tile).PushBack(particles, a_);
            }
            Children(region).PushBack(tile, a_);
        }
        Children(earth).PushBack(region, a_);
    }
    // Without land tiles no "Land" object is written at all.
    if (!w_.landTiles.empty()) {
        Value land = Object("Land");
        Value area = Component("Area");
        area.AddMember("cityID", "None", a_);
        Components(land).PushBack(area, a_);
        // There is no MeshFilter beside it, so this renderer draws nothing by itself; it carries
        // the land colour on the parent, the same one the tiles get.
        Value shared = Component("MeshRenderer");
        shared.AddMember("color", Colour(rc.landColor), a_);
        Components(land).PushBack(shared, a_);
        int i = 0;
        for (int t : w_.landTiles) {
            // Numbered by position in the list, not by sphere tile, so adding or removing a land
            // tile renames those after it.
            Value tile = Object("Land_" + std::to_string(i++));
            Layer(tile, "HexItem");
            // The pose is for the middle of the slab, so half its height is taken off to bring the
            // upper face to landTop. A top of 0.6 and a height of 2 put the centre at -0.4.
            SetPose(tile, w_.SurfacePose(t, rc.landTop - rc.landHeight / 2));
            // The tiles of the sphere aren't all regular hexagons of one size, so the prism takes
            // the tile's mean corner distance, scaled by the recipe.
            double r = Round(w_.sphere->MeanCircumradius(t, rc.surfaceRadius) * rc.tileScale, 1e6);
            Set(tile, "scale", Vec({r, rc.landHeight, r}));
            Mesh(tile, "HexPrism", rc.landColor);
            Children(land).PushBack(tile, a_);
        }
        Children(earth).PushBack(land, a_);
    }
    return earth;
}

// One trigger for the whole region: a slab per tile (open ones too), shrunk a little so the slabs
// stay apart and become one convex piece each.
Value SceneBuilder::RegionTrigger(const RegionModel& reg) {
    const Recipe& rc = w_.recipe;
    // No pose is set here. The slab vertices and the cover tiles' poses are measured from the
    // globe's centre, so this object and its parent have to stay at the origin.
    Value region = Object(reg.name);
    Layer(region, "Area");
    Value area = Component("Area");
    area.AddMember("cityID", Str(reg.name), a_);
    Components(region).PushBack(area, a_);
    Value mesh = Component("MeshCollider");
    mesh.AddMember("isTrigger", true, a_);
    // Both arrays are flat: three numbers per vertex, three vertex indices per triangle.
    Value verts(rapidjson::kArrayType), tris(rapidjson::kArrayType);
    // Index of the current tile's first vertex in the shared vertex array.
    int base = 0;
    // The slabs reach from areaBelow under the sea surface to areaAbove over it, so the trigger
    // covers a band of heights.
    const double inner = rc.surfaceRadius - rc.areaBelow, outer = rc.surfaceRadius + rc.areaAbove;
    for (int t : reg.tiles) {
        const HexTile& tile = w_.sphere->Tile(t);
        const int k = int(tile.corners.size());
        // The outer ring is written first: its corners are base to base + k - 1, and the inner
        // ring follows at base + k to base + 2k - 1. The triangle code below relies on this order.
        for (double radius : {outer, inner})
            for (const DVec3& c : tile.corners) {
                // Pulls the corner 2 percent towards the tile's normal, then normalises, so that
                // both rings lie exactly on their sphere and the gap to the neighbouring slab
                // remains.
                DVec3 p = glm::normalize(tile.normal + (c - tile.normal) * 0.98) * radius;
                verts.PushBack(Round(p.x, 1e4), a_).PushBack(Round(p.y, 1e4), a_).PushBack(Round(p.z, 1e4), a_);
            }
        // Each cap is a fan from corner 0, with k - 2 triangles: four for a hexagon, three for a
        // pentagon. The inner cap swaps its last two indices so that it faces the opposite way.
        for (int i = 1; i + 1 < k; ++i) {
            tris.PushBack(base, a_).PushBack(base + i, a_).PushBack(base + i + 1, a_);
            tris.PushBack(base + k, a_).PushBack(base + k + i + 1, a_).PushBack(base + k + i, a_);
        }
        // Two triangles close the side along each edge, and the modulo joins the last corner to
        // the first. For the first tile with k = 6, edge 5 gives (5, 11, 0) and (0, 11, 6). A
        // hexagonal slab comes to 20 triangles on 12 vertices.
        for (int i = 0; i < k; ++i) {
            int j = (i + 1) % k;
            tris.PushBack(base + i, a_).PushBack(base + k + i, a_).PushBack(base + j, a_);
            tris.PushBack(base + j, a_).PushBack(base + k + i, a_).PushBack(base + k + j, a_);
        }
        // Steps over both rings, 12 vertices for a hexagon or 10 for a pentagon, so the next
        // tile's indices start at its own vertices.
        base += 2 * k;
    }
    mesh.AddMember("vertices", verts, a_);
    mesh.AddMember("triangles", tris, a_);
    Components(region).PushBack(mesh, a_);
    return region;
}

// The collider radius of 0.5 is multiplied by the scale, which is the diameter: a surface radius
// of 100 gives a scale of 200 and a collider of radius 100, matching the sea level used for the
// tiles.
Value SceneBuilder::Globe() {
    const double d = 2 * w_.recipe.surfaceRadius;
    Value globe = Object("Globe");
    Layer(globe, "Terrain");
    Set(globe, "scale", Vec({d, d, d}));
    Mesh(globe, "Sphere", w_.recipe.seaColor);
    Value c = Component("SphereCollider");
    c.AddMember("radius", 0.5, a_);
    Components(globe).PushBack(c, a_);
    Children(globe).PushBack(Object("Centre"), a_);  // what the title rig looks at
    return globe;
}

// Nested from the inside out: hand and flash go into the model, the model into the puppet, the
// puppet into the role, each once it is complete. Other components refer to these nodes by path,
// so a rename here has to be repeated in those strings.
Value SceneBuilder::Role() {
    const Recipe& rc = w_.recipe;
    Value role = Object("role");
    Value puppet = Object("puppet");
    Layer(puppet, "jiaose");
    Set(puppet, "position", Vec(rc.heroPosition));
    Set(puppet, "euler", Vec(rc.heroEuler));
    Value body = Component("Rigidbody");
    // Built-in gravity is off because down on a globe depends on where the hero stands.
    body.AddMember("mass", 1, a_).AddMember("useGravity", false, a_).AddMember("angularDrag", 10, a_);
    Components(puppet).PushBack(body, a_);
    Value sphere = Component("SphereCollider");
    sphere.AddMember("radius", rc.heroRadius, a_);
    Components(puppet).PushBack(sphere, a_);
    Value moving = Component("MovingSphere");
    moving.AddMember("maxSpeed", 10, a_).AddMember("maxAcceleration", 1, a_).AddMember("steepAngle", 30, a_);
    // Has to match the name of the root object made in Cameras().
    moving.AddMember("playerInputSpace", "/Main Camera", a_);
    Components(puppet).PushBack(moving, a_);
    engine::json::Document input;
    engine::json::Parse(R"({"type": "PlayerInput", "defaultActionMap": "Player", "actions": {"maps": [{"name": "Player",
        "actions": [{"name": "Move", "type": "Value", "controlType": "Vector2", "bindings": ["<Gamepad>/leftStick"]}]}]}})",
                        input);
    // Deep copy: the parsed document owns its memory and is gone when this method returns, long
    // before Build() prints the tree. The animator below is copied for the same reason.
    Components(puppet).PushBack(Value(input, a_), a_);
    // The animated model: the animator's flags and clip events drive the hero's work (Puppet), the
    // tools appear under "hand", the fight clip flashes "Flash" (AnimatorEvent).
    Value model = Object("model");
    engine::json::Document animator;
    // Work states are entered from Idle and return to it when their flag clears, so going from
    // hammering to fishing passes through Idle. Dead can start from any state and is left by the
    // Reborn trigger alone; Reborn then falls back to Idle at the end of its clip. The desert pair
    // switches on IsWalkingSlow, and ExitDecert leads out of both.
    engine::json::Parse(R"({"type": "Animator", "controller": {
        "parameters": [{"name": "IsFighting", "type": "bool"}, {"name": "IsFishing", "type": "bool"},
            {"name": "IsHammering", "type": "bool"}, {"name": "IsWalkingSlow", "type": "bool"},
            {"name": "IsMoving", "type": "bool"}, {"name": "Reborn", "type": "trigger"}, {"name": "Dead", "type": "trigger"},
            {"name": "EnterDecert", "type": "trigger"}, {"name": "ExitDecert", "type": "trigger"}],
        "clips": [{"name": "idle", "length": 1, "loop": true},
            {"name": "hammer", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "farm"}]},
            {"name": "fishing", "length": 1.2, "loop": true,
             "events": [{"time": 0.3, "function": "fishWater"}, {"time": 0.9, "function": "fish"}]},
            {"name": "fight", "length": 0.6, "loop": false,
             "events": [{"time": 0, "function": "fight"}, {"time": 0, "function": "showParticle", "float": 0.15}]},
            {"name": "dead", "length": 1.2, "loop": false, "events": [{"time": 1.0, "function": "dead"}]},
            {"name": "reborn", "length": 0.5, "loop": false},
            {"name": "desert", "length": 1, "loop": true}, {"name": "desertSlow", "length": 1.4, "loop": true}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Hammer", "clip": "hammer"}, {"name": "Fish", "clip": "fishing"},
            {"name": "Fight", "clip": "fight"}, {"name": "Dead", "clip": "dead"}, {"name": "Reborn", "clip": "reborn"},
            {"name": "Desert", "clip": "desert"}, {"name": "DesertSlow", "clip": "desertSlow"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "Dead", "conditions": [{"param": "Dead", "mode": "true"}]},
            {"from": "Dead", "to": "Reborn", "conditions": [{"param": "Reborn", "mode": "true"}]},
            {"from": "Reborn", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"from": "Idle", "to": "Desert", "conditions": [{"param": "EnterDecert", "mode": "true"}]},
            {"from": "Idle", "to": "Fight", "conditions": [{"param": "IsFighting", "mode": "true"}]},
            {"from": "Idle", "to": "Hammer", "conditions": [{"param": "IsHammering", "mode": "true"}]},
            {"from": "Idle", "to": "Fish", "conditions": [{"param": "IsFishing", "mode": "true"}]},
            {"from": "Fight", "to": "Idle", "conditions": [{"param": "IsFighting", "mode": "false"}]},
            {"from": "Hammer", "to": "Idle", "conditions": [{"param": "IsHammering", "mode": "false"}]},
            {"from": "Fish", "to": "Idle", "conditions": [{"param": "IsFishing", "mode": "false"}]},
            {"from": "Desert", "to": "DesertSlow", "conditions": [{"param": "IsWalkingSlow", "mode": "true"}]},
            {"from": "DesertSlow", "to": "Desert", "conditions": [{"param": "IsWalkingSlow", "mode": "false"}]},
            {"from": "Desert", "to": "Idle", "conditions": [{"param": "ExitDecert", "mode": "true"}]},
            {"from": "DesertSlow", "to": "Idle", "conditions": [{"param": "ExitDecert", "mode": "true"}]}]}})",
                        animator);
    Components(model).PushBack(Value(animator, a_), a_);
    Value puppetLogic = Component("Puppet");
    // The absolute path of the "hand" node added further down.
    puppetLogic.AddMember("m_hand", "/role/puppet/model/hand", a_);
    Components(model).PushBack(puppetLogic, a_);
    Components(model).PushBack(Component("AnimatorEvent"), a_);
    Children(model).PushBack(Piece("hull", "Capsule", {0.95f, 0.95f, 0.9f, 1}, {0, 0, 0}, {0.8, 0.5, 0.8}), a_);
    Value hand = Object("hand");
    Set(hand, "position", Vec({0.5, 0.3, 0.2}));
    Children(model).PushBack(hand, a_);
    Value flash = Piece("Flash", "Sphere", {1, 0.8f, 0.3f, 1}, {0, 0.9, 1.3}, {0.3, 0.3, 0.3});
    // Starts hidden, so the flash isn't seen before it is called for.
    Set(flash, "active", Value(false));
    Components(flash).PushBack(Component("Muzzle"), a_);
    Children(model).PushBack(flash, a_);
    Children(puppet).PushBack(model, a_);
    Children(role).PushBack(puppet, a_);
    return role;
}

// Points are named p0, p1 and so on in route order. A route without points is still written, as an
// object with no children.
Value SceneBuilder::Lanes() {
    Value root = Object("ShipLineWayRoot");
    for (const RouteModel& r : w_.routes) {
        Value route = Object(r.way);
        for (size_t i = 0; i < r.points.size(); ++i) {
            Value p = Object("p" + std::to_string(i));
            Set(p, "position", Vec(r.points[i]));
            Children(route).PushBack(p, a_);
        }
        Children(root).PushBack(route, a_);
    }
    return root;
}

// The fishing pool, away from the globe: the stand pose's frame is the pool's (x across, -y down).
Value SceneBuilder::Fishing() {
    Value fish = Object("minigame_fish");
    Set(fish, "position", Vec(w_.recipe.fishingPosition));
    Value stand = Object("playerStandPos");
    Set(stand, "position", Vec({0, 1, 0}));
    Children(fish).PushBack(stand, a_);
    Children(fish).PushBack(Piece("water", "Plane", {0.1f, 0.5f, 0.85f, 1}, {0, 0, 0}, {8, 1, 4}), a_);
    struct Rig {
        const char* name;
        DVec3 pos;
    };
    // Both rigs start inactive and have priority 20, above the 10 and 11 of the rigs in Cameras(),
    // so whichever is switched on takes over the view.
    for (Rig rig : {Rig{"fishCamStand", {0, 9, -16}}, Rig{"fishCamCast", {0, 5, -8}}}) {
        Value cam = Object(rig.name);
        cam.AddMember("active", false, a_);
        Set(cam, "position", Vec(rig.pos));
        Value v = Component("VirtualCamera");
        // This path depends on the two object names used above.
        v.AddMember("priority", 20, a_).AddMember("lookAt", "/minigame_fish/playerStandPos", a_);
        Components(cam).PushBack(v, a_);
        Children(fish).PushBack(cam, a_);
    }
    return fish;
}

Value SceneBuilder::Clouds() {
    Value root = Object("Clouds");
    Components(root).PushBack(Component("InScreenCheck"), a_);
    for (size_t i = 0; i < w_.clouds.size(); ++i) {
        Value cloud = Object("Clouds_" + std::to_string(i));
        SetPose(cloud, w_.clouds[i]);
        // The squashed sphere is a child, so its scale stays off the node that carries the cloud's
        // pose.
        Children(cloud).PushBack(Piece("cloud", "Sphere", kWhite, {0, 0, 0}, {7, 1.5, 4.5}), a_);
        Children(root).PushBack(cloud, a_);
    }
    return root;
}

// Writes the two main camera rigs, the real camera that shows what the chosen rig sees, and the
// volume object.
void SceneBuilder::Cameras(Value& objects) {
    const Recipe& rc = w_.recipe;
    Value vcam1 = Object("vcam1");
    Value v1 = Component("VirtualCamera");
    v1.AddMember("priority", 10, a_).AddMember("follow", "/role/puppet", a_).AddMember("lookAt", "/role/puppet", a_);
    // Measured in the hero's own frame: 28 units above and 22 behind, about 35.6 away, wherever on
    // the globe the hero is.
    v1.AddMember("followOffset", Vec({0, 28, -22}), a_).AddMember("offsetSpace", "Target", a_);
    // Takes the hero's up as the camera's up, so the view isn't upside down on the far side of the
    // globe.
    v1.AddMember("upFromTarget", true, a_);
    Components(vcam1).PushBack(v1, a_);
    objects.PushBack(vcam1, a_);

    // The title rig looks at the globe from above the start area.
    Value vcam2 = Object("vcam2");
    // The direction from the globe's centre to the hero's start, so the recipe's hero position
    // must not be the origin.
    DVec3 dir = glm::normalize(rc.heroPosition);
    // 95 units above sea level; with a surface radius of 100 the rig is 195 from the centre.
    DVec3 p = dir * (rc.surfaceRadius + 95);
    Set(vcam2, "position", Vec({Round(p.x, 1e4), Round(p.y, 1e4), Round(p.z, 1e4)}));
    Value v2 = Component("VirtualCamera");
    // One above the follow rig's 10, so the title view wins while both rigs are active.
    v2.AddMember("priority", 11, a_).AddMember("lookAt", "/Globe/Centre", a_);
    Components(vcam2).PushBack(v2, a_);
    objects.PushBack(vcam2, a_);

    Value cam = Object("Main Camera");
    cam.AddMember("tag", "MainCamera", a_);
    // The same place as the title rig, so the camera is already where the higher-priority rig
    // wants it when the scene starts.
    Set(cam, "position", Vec({Round(p.x, 1e4), Round(p.y, 1e4), Round(p.z, 1e4)}));
    Value c = Component("Camera");
    c.AddMember("fieldOfView", 50, a_).AddMember("nearClipPlane", 0.3, a_).AddMember("farClipPlane", 1000, a_);
    Components(cam).PushBack(c, a_);
    Components(cam).PushBack(Component("CameraBrain"), a_);
    Value storm = Object("StormEffect");  // child 0: shown while the hero is in the storm sea
    storm.AddMember("active", false, a_);
    Children(cam).PushBack(storm, a_);
    objects.PushBack(cam, a_);

    Value volume = Object("Volume");
    Components(volume).PushBack(Component("VolumeCtrl"), a_);
    objects.PushBack(volume, a_);
}

}  // namespace

// The builder lives for this one call; the text is returned by value and the world is only read.
std::string WriteSceneJson(const WorldModel& world) { return SceneBuilder(world).Build(); }

}  // namespace worldgen
