#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/datatable/DataTableManager.h"
#include "framework/loadqueue/LoadQueue.h"
#include "game/data/DataTableExtension.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/shell/Constant.h"

using namespace Marova;
namespace fs = std::filesystem;

namespace {

// The rows of one shipped table, as values by column name.
class ContentTable {
public:
    explicit ContentTable(std::string_view name) : type_(FindRowType(name)) {
        std::ifstream in(fs::path(MAROVA_SOURCE_DIR) / "content" / "tables" / (std::string(name) + ".txt"),
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        framework::LoadQueue queue;
        framework::DataTableManager store(queue);
        RegisterAllRowTypes(store);
        framework::DataTableBase* table = store.CreateDataTable(type_->schema().rowClassName);
        std::string error;
        ok_ =
            framework::DataTableManager::ParseData(*table, text.str(), framework::DataTableForm::Text, nullptr, error);
        EXPECT_TRUE(ok_) << error;
        type_->rowValues(*table, rows_);
    }

    size_t Column(std::string_view name) const {
        const auto& columns = type_->schema().columns;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name) return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    const std::vector<std::vector<CellValue>>& Rows() const { return rows_; }

private:
    const RowTypeInfo* type_;
    bool ok_ = false;
    std::vector<std::vector<CellValue>> rows_;
};

// Requirement strings in the shipped tables name real materials and parse.
TEST(ContentTables, RequirementStringsParse) {
    const std::pair<const char*, std::vector<const char*>> columns[] = {
        {"Hex", {"ADMaterial", "UnLockCost", "BlessMaterial"}},
        {"Material", {"ProduceCost"}},
        {"Equip", {"LevelUpCost", "ADMaterial"}},
        {"HeroLevel", {"LevelUpCost", "ADMaterial"}},
        {"Task", {"AwardMaterial", "AdAwardNumber"}},
        {"ShipLane", {"Income"}},
        {"Monster", {"DropMaterial"}},
        {"FishGame", {"GiftMaterial"}},
    };
    for (const auto& [name, names] : columns) {
        ContentTable table(name);
        for (const char* column : names) {
            size_t c = table.Column(column);
            for (const auto& row : table.Rows()) {
                std::vector<CommonItem<EnumMaterial>> items;
                std::string error;
                EXPECT_TRUE(ParseCommon<EnumMaterial>(std::get<std::string>(row[c]), items, error))
                    << name << " Id " << std::get<std::int32_t>(row[0]) << " " << column << ": " << error;
            }
        }
    }
}

// Rows keyed by an enumeration carry that member's name in their "Enum" column.
TEST(ContentTables, EnumColumnsNameTheirId) {
    const std::pair<const char*, std::function<std::string_view(int)>> tables[] = {
        {"Material", [](int id) { return EnumName(static_cast<EnumMaterial>(id)); }},
        {"City", [](int id) { return EnumName(static_cast<EnumCity>(id)); }},
        {"CityProp", [](int id) { return EnumName(static_cast<EnumCityProp>(id)); }},
        {"Dock", [](int id) { return EnumName(static_cast<EnumDock>(id)); }},
        {"Monster", [](int id) { return EnumName(static_cast<EnumMonster>(id)); }},
        {"ParticleType", [](int id) { return EnumName(static_cast<EnumParticleType>(id)); }},
        {"SysConfig", [](int id) { return EnumName(static_cast<EnumSysConfig>(id)); }},
        {"Entity", [](int id) { return EnumName(static_cast<EnumEntity>(id)); }},
    };
    for (const auto& [name, nameOf] : tables) {
        ContentTable table(name);
        size_t c = table.Column("Enum");
        for (const auto& row : table.Rows()) {
            int id = std::get<std::int32_t>(row[0]);
            EXPECT_EQ(std::get<std::string>(row[c]), nameOf(id)) << name << " Id " << id;
        }
    }
}

TEST(ContentTables, EntitiesUseKnownGroups) {
    using namespace Constant::EntityGroup;
    const std::string_view groups[] = {Default, Monster, Bullet, Player, Particle, City, Ship, HexMap, "AD"};
    ContentTable table("Entity");
    size_t c = table.Column("AssetGroup");
    for (const auto& row : table.Rows())
        EXPECT_NE(std::find(std::begin(groups), std::end(groups), std::get<std::string>(row[c])), std::end(groups))
            << "Entity Id " << std::get<std::int32_t>(row[0]);
}

}  // namespace
