// Reading the world recipe (content/world/world.json). Every problem names the file and the key.

#include "engine/core/Json.h"
#include "game/data/Enums.h"
#include "tools/worldgen/WorldModel.h"
#include "engine/platform/Platform.h"

namespace worldgen {
namespace json = engine::json;
namespace {

// Checks and converts single values for ParseRecipe. The error member refers to the caller's
// string, so a message written here is what the caller sees. A method that returns false has
// written its message, and the parse must then end.
struct Reader {
    std::string source;
    std::string& error;

    bool Fail(const std::string& where, const std::string& what) {
        error = source + ": " + where + ": " + what;
        return false;
    }
    // A missing key counts as success and leaves out as it was, so the caller's default stands; a
    // key of the wrong shape is an error. All three elements are tested before out changes.
    bool Vec3(const json::Value& obj, const char* name, DVec3& out, const std::string& where) {
        const json::Value* v = json::Member(obj, name);
        if (!v) return true;
        if (!v->IsArray() || v->Size() != 3 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber() || !(*v)[2].IsNumber())
            return Fail(where + "." + name, "expected [x, y, z]");
        out = DVec3((*v)[0].GetDouble(), (*v)[1].GetDouble(), (*v)[2].GetDouble());
        return true;
    }
    // Like Vec3, keeps the default when the key is missing. A bad element can leave out half
    // written, but ParseRecipe then returns without using it.
    bool Color(const json::Value& obj, const char* name, std::array<float, 4>& out, const std::string& where) {
        const json::Value* v = json::Member(obj, name);
        if (!v) return true;
        if (!v->IsArray() || (v->Size() != 3 && v->Size() != 4)) return Fail(where + "." + name, "expected [r, g, b(, a)]");
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
            if (!(*v)[i].IsNumber()) return Fail(where + "." + name, "expected numbers");
            out[i] = float((*v)[i].GetDouble());
        }
        // Three numbers mean an opaque colour, even if the default held another alpha.
        if (v->Size() == 3) out[3] = 1;
        return true;
    }
    // A number is taken as it is, without a check that EnumMaterial has it; a name must parse.
    bool Material(const json::Value& v, int& out, const std::string& where) {
        Marova::EnumMaterial m{};
        if (v.IsInt()) out = v.GetInt();
        else if (v.IsString() && Marova::TryParseEnum(std::string_view(v.GetString()), m)) out = int(m);
        else return Fail(where, "expected an EnumMaterial name or number");
        return true;
    }
    // Appends to out in file order, an empty array adding nothing. The index goes into the
    // message: a zero amount in the second pair of tile X is reported at tiles.X.cost[1].
    bool Conditions(const json::Value& v, std::vector<Condition>& out, const std::string& where) {
        if (!v.IsArray()) return Fail(where, "expected [[material, amount], ...]");
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const json::Value& e = v[i];
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!e.IsArray() || e.Size() != 2 || !e[1].IsInt() || e[1].GetInt() <= 0)
                return Fail(at, "expected [material, positive amount]");
            Condition c;
            if (!Material(e[0], c.matId, at)) return false;
            c.unlockNumber = e[1].GetInt();
            out.push_back(c);
        }
        return true;
    }
};

}  // namespace

// Builds the recipe in a local copy and hands it over at the end, so out is untouched on failure.
// Sections are checked in a fixed order and the first problem ends the parse. All but regions may
// be missing. References such as entersFrom, revealedBy and a lane's ends are kept as text and not
// looked up here.
bool ParseRecipe(const std::string& text, const std::string& sourceName, Recipe& out, std::string& error) {
    json::Document doc;
    std::string parseError;
    if (!json::Parse(text, doc, &parseError) || !doc.IsObject()) {
        error = sourceName + ": not a JSON object (" + parseError + ")";
        return false;
    }
    Reader r{sourceName, error};
    Recipe rc;
    if (auto* s = json::Member(doc, "sphere")) {
        // The value already in rc is passed as the fallback, so Recipe's own initialisers are the
        // defaults for missing keys.
        rc.frequency = json::GetInt(*s, "frequency", rc.frequency);
        rc.surfaceRadius = json::GetDouble(*s, "surfaceRadius", rc.surfaceRadius);
        if (!r.Color(*s, "color", rc.seaColor, "sphere")) return false;
        // The tile count grows with the square of the frequency, 10 f^2 + 2, so the limit of 40
        // means at most 16002 tiles.
        if (rc.frequency < 1 || rc.frequency > 40) return r.Fail("sphere.frequency", "expected 1..40");
        if (rc.surfaceRadius <= 1) return r.Fail("sphere.surfaceRadius", "expected a radius above 1");
    }
    if (auto* c = json::Member(doc, "cover")) {
        rc.coverHeight = json::GetDouble(*c, "height", rc.coverHeight);
        rc.coverTop = json::GetDouble(*c, "top", rc.coverTop);
        rc.coverLayer = json::GetString(*c, "layer", rc.coverLayer);
        rc.tileScale = json::GetDouble(*c, "scale", rc.tileScale);
        if (rc.tileScale <= 0.1 || rc.tileScale > 1.2) return r.Fail("cover.scale", "expected 0.1..1.2");
    }
    if (auto* l = json::Member(doc, "land")) {
        rc.landHeight = json::GetDouble(*l, "height", rc.landHeight);
        rc.landTop = json::GetDouble(*l, "top", rc.landTop);
        if (!r.Color(*l, "color", rc.landColor, "land")) return false;
    }
    if (auto* a = json::Member(doc, "area")) {
        rc.areaBelow = json::GetDouble(*a, "below", rc.areaBelow);
        rc.areaAbove = json::GetDouble(*a, "above", rc.areaAbove);
    }
    if (auto* h = json::Member(doc, "hero")) {
        if (!r.Vec3(*h, "position", rc.heroPosition, "hero") || !r.Vec3(*h, "euler", rc.heroEuler, "hero")) return false;
        rc.heroRadius = json::GetDouble(*h, "radius", rc.heroRadius);
    }
    if (auto* f = json::Member(doc, "fishing"))
        if (!r.Vec3(*f, "position", rc.fishingPosition, "fishing")) return false;

    const json::Value* regions = json::Member(doc, "regions");
    if (!regions || !regions->IsArray() || regions->Empty()) return r.Fail("regions", "expected a non-empty array");
    for (rapidjson::SizeType i = 0; i < regions->Size(); ++i) {
        const json::Value& v = (*regions)[i];
        std::string where = "regions[" + std::to_string(i) + "]";
        RegionRecipe reg;
        reg.name = json::GetString(v, "name");
        Marova::EnumCity city{};
        // The name must be a member of EnumCity other than None, since its number becomes cityId.
        if (!Marova::TryParseEnum(std::string_view(reg.name), city) || city == Marova::EnumCity::None)
            return r.Fail(where + ".name", "expected an EnumCity member name, not '" + reg.name + "'");
        reg.cityId = int(city);
        where = "region " + reg.name;
        // From here messages call the region by its name, now known to be valid, instead of its
        // index.
        if (!r.Vec3(v, "seed", reg.seed, where) || !r.Color(v, "color", reg.color, where)) return false;
        // A vector this short has no usable direction. Longer ones need not have unit length.
        if (glm::length(reg.seed) < 1e-9) return r.Fail(where + ".seed", "expected a non-zero direction");
        reg.size = json::GetInt(v, "size", reg.size);
        reg.open = json::GetInt(v, "open", reg.open);
        reg.entersFrom = json::GetString(v, "entersFrom");
        if (reg.size < 1 || reg.open < 0 || reg.open >= reg.size) return r.Fail(where, "expected size >= 1 and 0 <= open < size");
        if (auto* costs = json::Member(v, "costs")) {
            if (!costs->IsArray()) return r.Fail(where + ".costs", "expected an array");
            for (rapidjson::SizeType k = 0; k < costs->Size(); ++k) {
                const json::Value& cv = (*costs)[k];
                std::string at = where + ".costs[" + std::to_string(k) + "]";
                CostRule rule;
                const json::Value* mat = json::Member(cv, "mat");
                // Material writes its own message when it refuses a value, so Fail is needed just
                // for a missing key. The two are told apart by error being empty, which relies on
                // the caller passing it in empty.
                if (!mat || !r.Material(*mat, rule.matId, at + ".mat")) return r.error.empty() ? r.Fail(at, "needs \"mat\"") : false;
                rule.from = json::GetInt(cv, "from", 0);
                rule.base = json::GetDouble(cv, "base", 0);
                rule.perTile = json::GetDouble(cv, "perTile", 0);
                // A missing base reads as 0 and is refused here too, so a rule has to state one.
                if (rule.base < 1) return r.Fail(at + ".base", "expected at least 1");
                reg.costs.push_back(rule);
            }
        }
        rc.regions.push_back(std::move(reg));
    }

    if (auto* tiles = json::Member(doc, "tiles")) {
        if (!tiles->IsObject()) return r.Fail("tiles", "expected an object keyed by tile guid");
        for (auto& m : tiles->GetObject()) {
            TileOverride t;
            t.guid = m.name.GetString();
            std::string where = "tiles." + t.guid;
            if (auto* c = json::Member(m.value, "cost")) {
                // The flag tells an absent key from an empty list: "cost": [] sets hasCost and
                // leaves cost empty. hasPre below works the same way.
                t.hasCost = true;
                if (!r.Conditions(*c, t.cost, where + ".cost")) return false;
            }
            if (auto* p = json::Member(m.value, "pre")) {
                t.hasPre = true;
                if (!p->IsArray()) return r.Fail(where + ".pre", "expected an array of guids");
                for (auto& g : p->GetArray()) {
                    if (!g.IsString()) return r.Fail(where + ".pre", "expected guid strings");
                    t.pre.push_back(g.GetString());
                }
            }
            rc.tiles.push_back(std::move(t));
        }
    }

    if (auto* parts = json::Member(doc, "parts")) {
        if (!parts->IsArray()) return r.Fail("parts", "expected an array");
        for (rapidjson::SizeType i = 0; i < parts->Size(); ++i) {
            const json::Value& v = (*parts)[i];
            PartRecipe p;
            p.name = json::GetString(v, "name");
            std::string where = "parts[" + std::to_string(i) + "] " + p.name;
            // The search comes first because front() must not be called on an empty name; that has
            // no underscore, so the test ends there. Pier_1 passes, Pier and _1 are refused.
            if (p.name.find('_') == std::string::npos || p.name.front() == '_')
                return r.Fail(where + ".name", "expected \"<Kind>_<n>\"");
            p.revealedBy = json::GetString(v, "revealedBy");
            // Without its own place a part sits at the tile that reveals it, so one of the two
            // keys has to be given.
            p.at = json::GetString(v, "at", p.revealedBy);
            if (p.at.empty()) return r.Fail(where + ".at", "expected a tile reference");
            p.spread = json::GetDouble(v, "spread", p.spread);
            if (auto* gens = json::Member(v, "gens")) {
                if (!gens->IsArray()) return r.Fail(where + ".gens", "expected an array");
                for (rapidjson::SizeType k = 0; k < gens->Size(); ++k) {
                    const json::Value& gv = (*gens)[k];
                    std::string at = where + ".gens[" + std::to_string(k) + "]";
                    GenRecipe g;
                    g.gen = json::GetString(gv, "gen");
                    // The closed list of accepted generators. A new one has to be added here and
                    // in the message below, or its recipe is refused.
                    static const char* kKnown[] = {"MatGen", "CityGen", "MonsterGen", "ADGen", "HexGen", "FishEnter"};
                    bool known = false;
                    for (auto* n : kKnown) known = known || g.gen == n;
                    if (!known) return r.Fail(at + ".gen", "expected MatGen, CityGen, MonsterGen, ADGen, HexGen or FishEnter");
                    g.kind = json::GetString(gv, "kind");
                    if (g.gen == "MatGen" && g.kind.empty()) return r.Fail(at + ".kind", "a MatGen needs its name prefix");
                    g.count = json::GetInt(gv, "count", 1);
                    if (g.count < 1) return r.Fail(at + ".count", "expected at least 1");
                    if (auto* values = json::Member(gv, "values")) {
                        if (!values->IsObject()) return r.Fail(at + ".values", "expected an object");
                        // Kept as JSON text; just the outer shape is checked here, so a wrong key
                        // inside passes this step.
                        g.valuesJson = json::ToString(*values);
                    }
                    if (g.gen == "MonsterGen") {
                        g.patrol = json::GetDouble(gv, "patrol", g.patrol);
                        // Negated so that NaN, which is not greater than 0, is refused as well.
                        if (!(g.patrol > 0)) return r.Fail(at + ".patrol", "expected a positive distance");
                    }
                    // Tested on its own because Vec3 also returns true for a missing key, and
                    // hasDirection must be set only for a given one. A direction fixes a single
                    // place, hence the count of 1.
                    if (json::Member(gv, "direction")) {
                        g.hasDirection = true;
                        if (!r.Vec3(gv, "direction", g.direction, at)) return false;
                        if (g.count != 1) return r.Fail(at, "a placed object (direction) has count 1");
                    }
                    p.gens.push_back(std::move(g));
                }
            }
            rc.parts.push_back(std::move(p));
        }
    }

    if (auto* lanes = json::Member(doc, "lanes")) {
        rc.laneSpacing = json::GetDouble(*lanes, "spacing", rc.laneSpacing);
        rc.laneLift = json::GetDouble(*lanes, "lift", rc.laneLift);
        if (rc.laneSpacing < 0.5) return r.Fail("lanes.spacing", "expected at least 0.5");
        // Routes are optional, and a value that is not an array adds no lanes. The four strings
        // are passed by position as way, back, from, to, so the lane type's members must keep that
        // order.
        if (auto* routes = json::Member(*lanes, "routes"); routes && routes->IsArray())
            for (auto& v : routes->GetArray())
                rc.lanes.push_back({json::GetString(v, "way"), json::GetString(v, "back"), json::GetString(v, "from"),
                                    json::GetString(v, "to")});
    }
    if (auto* clouds = json::Member(doc, "clouds")) {
        rc.cloudCount = json::GetInt(*clouds, "count", rc.cloudCount);
        rc.cloudSeed = json::GetInt(*clouds, "seed", rc.cloudSeed);
        rc.cloudAltitude = json::GetDouble(*clouds, "altitude", rc.cloudAltitude);
    }
    out = std::move(rc);
    return true;
}

// The path doubles as the source name, so messages from the parser start with it too.
bool LoadRecipe(const std::string& path, Recipe& out, std::string& error) {
    std::string text;
    if (!engine::Platform::ReadPackagedFile(path, text)) {
        error = path + ": cannot open the world recipe";
        return false;
    }
    return ParseRecipe(text, path, out, error);
}

}  // namespace worldgen
