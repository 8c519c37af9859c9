// Reads the world the balance check walks: map description files and the main scene.
#include <cstdlib>

#include "engine/core/Json.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/loadqueue/LoadQueue.h"
#include "game/data/DataTableExtension.h"
#include "game/data/Enums.h"
#include "game/world/MatGen.h"
#include "tools/balance/Balance.h"
#include "engine/platform/Platform.h"

namespace balance {

namespace json = engine::json;
using namespace Marova;

namespace {

// Copies by stored length, so a NUL inside the JSON string doesn't cut it short. A value that is
// not a string becomes an empty string.
std::string Str(const json::Value& v) { return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : ""; }

// A generator value: a member name of the enumeration or its number.
template <class E>
int EnumValue(const json::Value& comp, const char* member, int def = 0) {
    // A number is returned as it stands, without a check that the enumeration has such a member. A
    // missing field, an unknown name or any other JSON type gives def.
    const json::Value* m = json::Member(comp, member);
    if (!m) return def;
    if (m->IsInt()) return m->GetInt();
    E e{};
    if (m->IsString() && TryParseEnum<E>(Str(*m), e)) return static_cast<int>(e);
    return def;
}

// Zero stands for "no match" here, and ReadGen relies on that to fall back to entityId.
int MatEntityValue(const json::Value& comp) {
    const json::Value* m = json::Member(comp, "matEntity");
    if (!m) return 0;
    if (m->IsInt()) return m->GetInt();
    for (const EnumEntry& e : MatGen::MatEntityEntries())
        if (e.name == Str(*m)) return e.value;
    return 0;
}

// Null covers both a missing "children" and one that isn't an array, so callers need a single
// check before looping.
const json::Value* Children(const json::Value& o) {
    const json::Value* c = json::Member(o, "children");
    return c && c->IsArray() ? c : nullptr;
}

// Looks at direct children only and returns the first with that name. The pointer refers into the
// parsed document, so it must not outlive it.
const json::Value* FindChild(const json::Value& o, const std::string& name) {
    if (const json::Value* c = Children(o))
        for (const auto& child : c->GetArray())
            if (json::GetString(child, "name") == name) return &child;
    return nullptr;
}

const json::Value* ComponentOf(const json::Value& o, const char* type) {
    const json::Value* comps = json::Member(o, "components");
    if (!comps || !comps->IsArray()) return nullptr;
    for (const auto& c : comps->GetArray())
        if (json::GetString(c, "type") == type) return &c;
    return nullptr;
}

// The generator an object carries, if any.
bool ReadGen(const json::Value& o, Gen& out) {
    // Callers reuse one Gen for several objects, so the reset keeps fields of the previous child
    // from leaking into this one. The name is filled in even when the result is false.
    out = Gen{};
    out.name = json::GetString(o, "name");
    // The component checks run in a fixed order and the first hit returns, so an object with both
    // MatGen and CityGen is read as a Node.
    if (const json::Value* c = ComponentOf(o, "MatGen")) {
        out.kind = GenKind::Node;
        int type = MatEntityValue(*c);
        if (type == 0) type = EnumValue<EnumEntity>(*c, "entityId");
        out.entity = type;
        // The kind is looked up by the object's name, not by its component. A name without a kind
        // keeps the default material and rod of Gen.
        if (const MatGen::Kind* k = MatGen::KindOf(out.name)) {
            out.material = static_cast<int>(k->material);
            out.rod = std::string_view(k->logic) == "Fish";
        }
        return true;
    }
    if (const json::Value* c = ComponentOf(o, "CityGen")) {
        int build = EnumValue<BuildType>(*c, "buildType", static_cast<int>(BuildType::CITY));
        // Any build type other than SHOP or DOCK ends up as City, including a missing field, which
        // defaults to CITY.
        out.kind = build == static_cast<int>(BuildType::SHOP)   ? GenKind::Shop
                   : build == static_cast<int>(BuildType::DOCK) ? GenKind::Dock
                                                                : GenKind::City;
        out.city = EnumValue<EnumCity>(*c, "cityType");
        out.dock = EnumValue<EnumDock>(*c, "dockType");
        return true;
    }
    if (const json::Value* c = ComponentOf(o, "MonsterGen")) {
        out.kind = GenKind::Monster;
        out.monster = EnumValue<EnumMonster>(*c, "monsterId");
        out.entity = EnumValue<EnumEntity>(*c, "monsterEntity");
        return true;
    }
    if (const json::Value* c = ComponentOf(o, "ADGen")) {
        out.kind = GenKind::Ad;
        out.entity = EnumValue<EnumEntity>(*c, "adEntityId");
        return true;
    }
    // A door's part count is the number of direct children under its "active" child. With three
    // objects there doorParts is 3; without that child the default stays.
    if (ComponentOf(o, "HexGen")) {
        out.kind = GenKind::Door;
        if (const json::Value* active = FindChild(o, "active"))
            if (const json::Value* parts = Children(*active)) out.doorParts = static_cast<int>(parts->Size());
        return true;
    }
    return false;
}

// Walks the whole subtree, parent before children, starting with the object itself. Entries are
// appended, so they follow the generators ReadScene has already put in the part.
void FindFishEnters(const json::Value& o, Part& part) {
    if (ComponentOf(o, "EntityFishGameEnter")) {
        Gen g;
        g.kind = GenKind::FishEnter;
        g.name = json::GetString(o, "name");
        part.gens.push_back(g);
    }
    if (const json::Value* c = Children(o))
        for (const auto& child : c->GetArray()) FindFishEnters(child, part);
}

}  // namespace

bool ReadMapFile(const std::string& text, int city, World& world, std::string& error) {
    json::Document doc;
    if (!json::Parse(text, doc, &error) || !doc.IsObject()) {
        if (error.empty()) error = "the map description is not a JSON object";
        return false;
    }
    // Records the region passed by the caller even when the file holds no tiles. A tile's own
    // MapId can still differ from it.
    world.mapRegions.insert(city);
    for (auto& m : doc.GetObject()) {
        Tile t;
        t.guid = Str(m.name);
        t.city = json::GetInt(m.value, "MapId", city);
        size_t us = t.guid.find('_');
        // The serial is the number after the first underscore: "StormSea_0" gives 0, and a guid
        // without an underscore gives -1. HexTableText builds row ids as city * 1000 + serial, so
        // ids of different cities stay apart only while serials lie within 0 to 999.
        t.serial = us == std::string::npos ? -1 : std::atoi(t.guid.c_str() + us + 1);
        if (const json::Value* c = json::Member(m.value, "conditions"); c && c->IsArray())
            for (const auto& cond : c->GetArray())
                t.conditions.push_back({json::GetInt(cond, "matId", 0), json::GetInt(cond, "unlockNumber", 0)});
        // Order matters: HexTableText takes only the first entry as the tile's predecessor.
        if (const json::Value* p = json::Member(m.value, "preunlockHexIds"); p && p->IsArray())
            for (const auto& g : p->GetArray()) t.pre.push_back(Str(g));
        // The single guid goes in ahead of the extra ones, and an empty one is skipped.
        if (const json::Value* r = json::Member(m.value, "RelateGuid"); r && r->IsString() && r->GetStringLength())
            t.reveals.push_back(Str(*r));
        if (const json::Value* e = json::Member(m.value, "ExtraRelateGuids"); e && e->IsArray())
            for (const auto& g : e->GetArray()) t.reveals.push_back(Str(g));
        world.tiles.push_back(std::move(t));
    }
    return true;
}

bool ReadScene(const std::string& text, World& world, std::string& error) {
    json::Document doc;
    if (!json::Parse(text, doc, &error)) return false;
    const json::Value* objects = json::Member(doc, "objects");
    if (!objects || !objects->IsArray()) {
        error = "the scene has no \"objects\" array";
        return false;
    }
    bool sawMain = false;
    for (const auto& root : objects->GetArray()) {
        std::string name = json::GetString(root, "name");
        // Route names come from the direct children of this root, which sits beside "Main" rather
        // than under it.
        if (name == "ShipLineWayRoot") {
            if (const json::Value* c = Children(root))
                for (const auto& route : c->GetArray()) world.routes.insert(json::GetString(route, "name"));
        }
        if (name != "Main") continue;
        sawMain = true;
        const json::Value* groups = Children(root);
        if (!groups) continue;
        // Parts sit two levels below "Main". The group level is only walked through; its name is
        // not kept.
        for (const auto& group : groups->GetArray()) {
            const json::Value* parts = Children(group);
            if (!parts) continue;
            for (const auto& po : parts->GetArray()) {
                Part part;
                part.name = json::GetString(po, "name");
                Gen g;
                // A generator on the part itself, or generator children first in child order.
                if (ReadGen(po, g)) {
                    part.gens.push_back(g);
                } else if (const json::Value* c = Children(po)) {
                    for (const auto& child : c->GetArray()) {
                        // Stops at the first child without a generator, so with children
                        // generator, generator, plain, generator only the first two are taken.
                        if (!ReadGen(child, g)) break;
                        part.gens.push_back(g);
                    }
                }
                FindFishEnters(po, part);
                // Parts are keyed by name across all groups, so a later part with the same name
                // replaces the earlier one.
                world.parts[part.name] = std::move(part);
            }
        }
    }
    // Routes found before this point stay in world even though the call fails.
    if (!sawMain) {
        error = "the scene has no \"Main\" object";
        return false;
    }
    return true;
}

Tables::Tables()
    : queue_(std::make_unique<framework::LoadQueue>()),
      store_(std::make_unique<framework::DataTableManager>(*queue_)) {
    // Row types are registered and one table per type is created up front, because Load only looks
    // tables up and never creates them.
    RegisterAllRowTypes(*store_);
    for (const RowTypeInfo& info : AllRowTypes()) store_->CreateDataTable(info.schema().rowClassName);
}

// Defined here, where LoadQueue and DataTableManager are complete types, as unique_ptr needs to
// delete them.
Tables::~Tables() = default;

bool Tables::Load(const std::map<std::string, std::string>& texts, std::string& error) {
    // The map is walked in name order and stops at the first failure, so tables earlier in that
    // order already hold their new rows.
    for (const auto& [name, text] : texts) {
        const RowTypeInfo* info = FindRowType(name);
        if (!info) {
            error = "no row class for table \"" + name + "\"";
            return false;
        }
        framework::DataTableBase* table = store_->GetDataTable(info->schema().rowClassName);
        // Clearing first makes a load replace the old rows instead of adding to them. Tables not
        // named in texts keep theirs.
        table->RemoveAllDataRows();
        std::string why;
        if (!framework::DataTableManager::ParseData(*table, text, framework::DataTableForm::Text, nullptr, why)) {
            error = "table " + name + ": " + why;
            return false;
        }
    }
    return true;
}

bool Tables::LoadDir(const std::string& folder, std::string& error) {
    std::map<std::string, std::string> texts;
    // All files are read before Load is called, so a missing one returns false with the tables
    // still unchanged.
    for (std::string_view name : DataTableExtension::PreloadTableNames()) {
        std::string& text = texts[std::string(name)];
        if (!engine::Platform::ReadPackagedFile(folder + "/" + std::string(name) + ".txt", text)) {
            error = "missing table " + folder + "/" + std::string(name) + ".txt";
            return false;
        }
    }
    return Load(texts, error);
}

}  // namespace balance
