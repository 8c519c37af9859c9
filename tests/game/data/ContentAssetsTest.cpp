// The shipped content read headless, as the game reads it: tables, rows the code names by id, map
// files against the scene, and the dictionaries against the keys the code looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "engine/EngineModules.h"
#include "engine/core/Json.h"
#include "engine/scene/World.h"
#include "framework/FrameworkModule.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/loadqueue/LoadQueue.h"
#include "game/GameModule.h"
#include "game/data/CombatRows.h"
#include "game/data/DataTableExtension.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/data/ProgressionRows.h"
#include "game/data/WorldRows.h"
#include "game/world/WorldModule.h"

using namespace Marova;
namespace fs = std::filesystem;
namespace json = engine::json;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kSource = MAROVA_SOURCE_DIR;
const fs::path kAssets = MAROVA_ASSET_DIR;

// Every preloaded table from its text form, once for the whole file.
class Content {
public:
    static Content& Get() {
        static Content c;
        return c;
    }
    framework::DataTableManager& Store() { return store_; }
    std::string errors;

    template <class T>
    const std::vector<const T*>& Rows() {
        return store_.GetDataTable<T>()->GetAllDataRows();
    }
    template <class T>
    const T* Row(int id) {
        return store_.GetDataTable<T>()->GetDataRow(id);
    }

private:
    Content() : store_(queue_) {
        RegisterAllRowTypes(store_);
        for (std::string_view name : DataTableExtension::PreloadTableNames()) {
            const RowTypeInfo* type = FindRowType(name);
            framework::DataTableBase* table = store_.CreateDataTable(type->schema().rowClassName);
            std::string text = ReadFile(kSource / "content/tables" / (std::string(name) + ".txt")), error;
            if (!framework::DataTableManager::ParseData(*table, text, framework::DataTableForm::Text, nullptr, error))
                errors += std::string(name) + ": " + error + "\n";
        }
    }
    framework::LoadQueue queue_;
    framework::DataTableManager store_;
};

const json::Value* Child(const json::Value& o, const std::string& name) {
    if (const json::Value* c = json::Member(o, "children"); c && c->IsArray())
        for (const auto& child : c->GetArray())
            if (json::GetString(child, "name") == name) return &child;
    return nullptr;
}

TEST(ContentAssets, EveryTableParsesInBothForms) {
    Content& c = Content::Get();
    EXPECT_EQ(c.errors, "");
    for (std::string_view name : DataTableExtension::PreloadTableNames()) {
        const RowTypeInfo* type = FindRowType(name);
        framework::LoadQueue queue;
        framework::DataTableManager store(queue);
        RegisterAllRowTypes(store);
        framework::DataTableBase* table = store.CreateDataTable(type->schema().rowClassName);
        fs::path bytes = kAssets / "Assets/Main/DataTables" / (std::string(name) + ".bytes");
        std::string error;
        ASSERT_TRUE(fs::exists(bytes)) << bytes;
        EXPECT_TRUE(framework::DataTableManager::ParseData(*table, ReadFile(bytes), framework::DataTableForm::Binary,
                                                           nullptr, error))
            << name << ": " << error;
        EXPECT_EQ(table->Count(), c.Store().GetDataTable(type->schema().rowClassName)->Count()) << name;
        EXPECT_GT(table->Count(), 0u) << name << " is empty";
    }
}

TEST(ContentAssets, RowsTheGameNamesByIdExist) {
    Content& c = Content::Get();
    for (int id = 1003; id <= 1024; ++id) {
        const DRUIForm* form = c.Row<DRUIForm>(id);
        ASSERT_TRUE(form) << "UIForm " << id;
        EXPECT_EQ(form->Name(), EnumName(static_cast<EnumUIForm>(id)));
    }
    EXPECT_TRUE(c.Row<DRUIForm>(1019)->AllowMultiInstance());
    EXPECT_TRUE(c.Row<DRUIForm>(1023)->AllowMultiInstance());

    // Entity types the code shows, with the groups the code searches.
    const std::pair<std::vector<int>, const char*> entities[] = {
        {{999}, "Player"}, {{127}, "HexMap"}, {{126}, "Ship"}, {{124, 125, 128}, "City"},
        {{109, 150, 151, 152, 153, 154}, "Monster"}, {{700, 506, 507}, "Bullet"},
        {{129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144}, "AD"},
        {{101, 102, 103, 104, 105, 106, 108, 121, 180, 900, 901, 902, 910, 911, 912, 913, 914, 915}, "Default"},
        {{800, 801, 802, 803, 804, 805, 806, 807, 808, 809, 810}, "Default"},
        {{504, 606, 380, 381, 382, 383, 604, 609, 752, 1100, 1101, 1102}, "Particle"},
    };
    for (const auto& [ids, group] : entities)
        for (int id : ids) {
            const DREntity* row = c.Row<DREntity>(id);
            ASSERT_TRUE(row) << "Entity " << id;
            EXPECT_EQ(row->AssetGroup(), group) << "Entity " << id;
        }
    std::set<std::string> groups;
    for (const DREntityGroup* g : c.Rows<DREntityGroup>()) groups.insert(g->Name());
    for (const DREntity* e : c.Rows<DREntity>()) {
        EXPECT_TRUE(groups.count(e->AssetGroup())) << "no EntityGroup row for " << e->AssetGroup();
        // Particles resolve to templates under the particle folder; a missing one fails the show.
        if (e->AssetGroup() == "Particle") {
            EXPECT_TRUE(fs::exists(kAssets / "Assets/TX/Particles" / (e->AssetName() + ".json")))
                << "Entity " << e->Id() << " particle " << e->AssetName();
        }
    }

    auto particle = [&](int entity, int type, int idType) {
        for (const DREntityParticle* p : c.Rows<DREntityParticle>())
            if (p->EntityId() == entity && p->ParticleType() == type && (idType < 0 || p->EntityIDType() == idType))
                return p;
        return static_cast<const DREntityParticle*>(nullptr);
    };
    for (const DREntityParticle* p : c.Rows<DREntityParticle>())
        EXPECT_TRUE(c.Row<DREntity>(p->ParticleId())) << "EntityParticle " << p->Id() << " shows no Entity row";
    EXPECT_TRUE(particle(103, 111, 0)) << "coral stand";
    EXPECT_TRUE(particle(121, 111, 0)) << "coin box stand";
    EXPECT_TRUE(particle(101, 110, 2)) << "production of city 101";
    EXPECT_TRUE(particle(102, 110, 2)) << "production of city 102";
    for (int bullet : {700, 506, 507}) EXPECT_TRUE(particle(bullet, 107, -1)) << "boom of bullet " << bullet;
    // A chip for every material a tile or an altar asks for.
    std::set<int> paid;
    for (const DRHex* h : c.Rows<DRHex>()) {
        std::vector<CommonItem<EnumMaterial>> items;
        std::string error;
        ASSERT_TRUE(ParseCommon<EnumMaterial>(h->UnLockCost(), items, error)) << error;
        for (auto& i : items) paid.insert(static_cast<int>(i.id));
    }
    for (const DRAltar* a : c.Rows<DRAltar>()) paid.insert(a->UnLockMaterial());
    for (int mat : paid) EXPECT_TRUE(particle(mat, 109, 1)) << "unlock chip of " << EnumToString(static_cast<EnumMaterial>(mat));

    // Fixed rows of the progression.
    const std::pair<int, const char*> tools[] = {{1001, "Fishingrod"}, {2001, "Harmmer"}, {3001, "Weapon"}};
    for (auto [id, kind] : tools) {
        ASSERT_TRUE(c.Row<DREquip>(id)) << "Equip " << id;
        EXPECT_EQ(c.Row<DREquip>(id)->Kind(), kind);
        EXPECT_EQ(c.Row<DREquip>(id)->Level(), 1);
    }
    EXPECT_TRUE(c.Row<DRHeroLevel>(1));
    const std::pair<int, int> docks[] = {{101, 0}, {102, 1}, {103, 2}, {104, 3}};
    for (auto [id, type] : docks) {
        ASSERT_TRUE(c.Row<DRDock>(id)) << "Dock " << id;
        EXPECT_EQ(c.Row<DRDock>(id)->Type(), type);
    }
    ASSERT_TRUE(c.Row<DRCity>(101) && c.Row<DRCity>(102));
    EXPECT_EQ(c.Row<DRCity>(101)->ExchangeMatID(), 2001);
    EXPECT_EQ(c.Row<DRCity>(102)->ExchangeMatID(), 2003);
    for (int id = 101; id <= 108; ++id) EXPECT_TRUE(c.Row<DRMonster>(id)) << "Monster " << id;
    EXPECT_TRUE(c.Row<DRTask>(101));
    for (const DRTask* t : c.Rows<DRTask>()) EXPECT_LE(c.Row<DRTask>(101)->NextTask(), t->NextTask()) << "task " << t->Id();
    EXPECT_TRUE(c.Row<DRSysConfig>(101));
    for (int id = 101; id <= 104; ++id) EXPECT_TRUE(c.Row<DRCityProp>(id)) << "CityProp " << id;
    for (int id = 101; id <= 111; ++id) EXPECT_TRUE(c.Row<DRParticleType>(id)) << "ParticleType " << id;
}

TEST(ContentAssets, MapFilesMatchTheSceneCovers) {
    json::Document scene;
    ASSERT_TRUE(json::Parse(ReadFile(kAssets / "Assets/Main/Scenes/Main.json"), scene));
    const json::Value* earth = nullptr;
    for (const auto& o : json::Member(scene, "objects")->GetArray())
        if (json::GetString(o, "name") == "Earth") earth = &o;
    ASSERT_TRUE(earth);
    Content& c = Content::Get();
    for (int city = 101; city <= 105; ++city) {
        std::string region(EnumName(static_cast<EnumCity>(city)));
        json::Document map;
        std::string error;
        ASSERT_TRUE(json::Parse(ReadFile(kAssets / "Packaged" / ("HexMap" + region + ".json")), map, &error)) << region << error;
        std::set<std::string> guids, covers;
        for (auto& m : map.GetObject()) {
            std::string guid(m.name.GetString());
            guids.insert(guid);
            EXPECT_EQ(json::GetString(m.value, "Guid"), guid);
            EXPECT_EQ(json::GetInt(m.value, "MapId", 0), city) << guid;
            EXPECT_EQ(std::count(guid.begin(), guid.end(), '_'), 1) << guid;
            int sn = std::atoi(guid.c_str() + guid.find('_') + 1);
            EXPECT_TRUE(c.Store().GetDataTable<DRHex>()->GetDataRow(
                [&](const DRHex& h) { return h.CityId() == city && h.HexSn() == sn; }))
                << "no Hex row for " << guid;
        }
        const json::Value* area = Child(*earth, region);
        ASSERT_TRUE(area) << "Earth/" << region;
        for (const auto& cover : json::Member(*area, "children")->GetArray()) covers.insert(json::GetString(cover, "name"));
        EXPECT_EQ(guids, covers) << region;
    }
    // The storm gate and the tile that opens the fishing widget.
    for (auto [city, sn] : {std::pair{103, 0}, std::pair{101, 5}})
        EXPECT_TRUE(c.Store().GetDataTable<DRHex>()->GetDataRow(
            [&](const DRHex& h) { return h.CityId() == city && h.HexSn() == sn; }))
            << city << "_" << sn;
}

// What the first-steps and production guides point at is there for a new player.
TEST(ContentAssets, TheGuidesFindWhatTheyPointAt) {
    Content& c = Content::Get();
    const DRBuild* coral = c.Row<DRBuild>(103);
    ASSERT_TRUE(coral);
    EXPECT_LE(coral->Rank(), c.Row<DREquip>(2001)->Level()) << "the tutorial coral needs more than the starter hammer";
    EXPECT_GE(coral->Stock(), 10);
    json::Document map;
    ASSERT_TRUE(json::Parse(ReadFile(kAssets / "Packaged/HexMapShallowSea.json"), map));
    bool payable = false, canned = false;
    for (auto& m : map.GetObject()) {
        if (!json::Member(m.value, "preunlockHexIds")->Empty()) continue;
        int sn = std::atoi(m.name.GetString() + std::string(m.name.GetString()).find('_') + 1);
        const DRHex* row = c.Store().GetDataTable<DRHex>()->GetDataRow(
            [&](const DRHex& h) { return h.CityId() == 101 && h.HexSn() == sn; });
        ASSERT_TRUE(row);
        std::vector<CommonItem<EnumMaterial>> cost;
        std::string error;
        ASSERT_TRUE(ParseCommon<EnumMaterial>(row->UnLockCost(), cost, error)) << error;
        payable |= !cost.empty() && std::all_of(cost.begin(), cost.end(), [](auto& i) { return i.id == EnumMaterial::Coral; });
        canned |= !cost.empty() && cost[0].id == EnumMaterial::CannedFish;
    }
    EXPECT_TRUE(payable) << "no open-entry tile a new player pays with coral";
    EXPECT_TRUE(canned) << "no open-entry tile whose first cost is CannedFish";
}

// The keys the game's code asks the dictionaries for.
std::set<std::string> KeysUsedInCode() {
    std::set<std::string> keys;
    const std::regex literal(R"re("((?:Text|Image|RankUpTitle)\.[A-Za-z0-9_]+)")re");
    const std::regex lookup(R"re(Localization->GetString\("([^"]+)"\))re");
    bool taskName = false, taskDesc = false, rankUp = false;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path());
        for (const std::regex* re : {&literal, &lookup})
            for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it) keys.insert((*it)[1]);
        taskName |= text.find("\"TaskName.\"") != std::string::npos;
        taskDesc |= text.find("\"TaskDesc.\"") != std::string::npos;
        rankUp |= text.find("\"RankUpTitle.\" +") != std::string::npos;
    }
    for (const DRTask* t : Content::Get().Rows<DRTask>()) {
        if (taskName) keys.insert("TaskName." + std::to_string(t->Id()));
        if (taskDesc) keys.insert("TaskDesc." + std::to_string(t->Id()));
    }
    if (rankUp)
        for (const char* name : {"Harmmer", "Fishingrod", "Weapon", "HeroHP", "HeroDefend"}) keys.insert(std::string("RankUpTitle.") + name);
    return keys;
}

TEST(ContentAssets, DictionariesHoldEveryKeyTheCodeUsesInEveryLanguage) {
    std::set<std::string> wanted = KeysUsedInCode();
    // Names of form objects that are dictionary keys (localized by the forms' UILocal).
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "content/static/Assets/Main/UI/UIForms")) {
        const std::string text = ReadFile(entry.path());
        const std::regex named(R"re("name":\s*"((?:Text|Image)\.[A-Za-z0-9_]+)")re");
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) wanted.insert((*it)[1]);
    }
    for (const char* tip : {"Text.NoMoney", "Text.Runaway", "Text.ConfirmFish", "Text.ToFish", "Text.CancelFish", "Image.Haore"})
        wanted.insert(tip);
    std::set<std::string> errorCodes;
    for (const EnumEntry& e : EnumEntries<EnumErrorCode>()) errorCodes.insert(std::string(e.name));

    std::map<std::string, std::set<std::string>> first;  // dictionary -> keys of the first language
    for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        std::set<std::string> all;
        for (const char* dict : {"Default", "ErrorCode"}) {
            fs::path path = kSource / "content/static/Assets/Main/Localization" / language / (std::string(dict) + ".xml");
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(path.c_str())) << path;
            pugi::xml_node d = doc.child("Dictionaries").child("Dictionary");
            EXPECT_STREQ(d.attribute("Language").value(), language) << path;
            std::set<std::string> keys;
            for (pugi::xml_node s : d.children("String")) {
                std::string key = s.attribute("Key").value();
                EXPECT_TRUE(all.insert(key).second) << language << ": key " << key << " twice (fails the read)";
                EXPECT_NE(std::string(s.attribute("Value").value()), "") << language << " " << key;
                keys.insert(key);
            }
            auto [it, fresh] = first.emplace(dict, keys);
            if (!fresh) {
                EXPECT_EQ(keys, it->second) << language << " " << dict << " differs from English";
            }
        }
        for (const std::string& key : wanted)
            EXPECT_TRUE(all.count(key) || errorCodes.count(key)) << language << " lacks " << key;
        for (const std::string& code : errorCodes) EXPECT_TRUE(first["ErrorCode"].count(code)) << code;
    }
}

// Scene component types that no code registers yet load as inert placeholders; listed, not failed.
TEST(ContentAssets, ListsTheSceneTypesNoCodeRegistersYet) {
    engine::World world;
    engine::InstallEngine(world);
    framework::RegisterFrameworkComponents(world.Registry());
    RegisterGameModule(world.Registry());
    RegisterWorldComponents(world.Registry());
    json::Document scene;
    ASSERT_TRUE(json::Parse(ReadFile(kAssets / "Assets/Main/Scenes/Main.json"), scene));
    std::map<std::string, int> missing;
    std::function<void(const json::Value&)> walk = [&](const json::Value& o) {
        if (const json::Value* comps = json::Member(o, "components"); comps && comps->IsArray())
            for (const auto& c : comps->GetArray()) {
                std::string type = json::GetString(c, "type");
                if (!world.Registry().Has(type)) ++missing[type];
            }
        if (const json::Value* c = json::Member(o, "children"); c && c->IsArray())
            for (const auto& child : c->GetArray()) walk(child);
    };
    for (const auto& o : json::Member(scene, "objects")->GetArray()) walk(o);
    std::string list;
    for (const auto& [type, count] : missing) list += "  " + type + " (" + std::to_string(count) + ")\n";
    std::printf("scene component types still placeholders:\n%s", list.empty() ? "  none\n" : list.c_str());
    SUCCEED();
}

}  // namespace
