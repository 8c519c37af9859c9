#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/datatable/DataTableManager.h"
#include "framework/loadqueue/LoadQueue.h"
#include "game/data/CombatRows.h"
#include "game/data/DataTableExtension.h"
#include "game/data/Enums.h"
#include "game/data/ProgressionRows.h"
#include "game/data/TableCompiler.h"
#include "game/data/WorldRows.h"

using namespace Marova;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path kTables = fs::path(MAROVA_SOURCE_DIR) / "content" / "tables";

class ContentTableTest : public ::testing::TestWithParam<std::string_view> {};

// Every shipped table: the text parse and the compiled binary give the same rows.
TEST_P(ContentTableTest, TextAndCompiledBinaryGiveTheSameRows) {
    const std::string name(GetParam());
    const RowTypeInfo* type = FindRowType(name);
    ASSERT_NE(type, nullptr);
    std::string text = ReadText(kTables / (name + ".txt"));
    ASSERT_FALSE(text.empty()) << name << ".txt is missing or empty";

    std::string bytes, error;
    ASSERT_TRUE(CompileTableText(type->schema(), text, bytes, error)) << error;

    framework::LoadQueue queue;
    framework::DataTableManager store(queue);
    RegisterAllRowTypes(store);
    const std::string& rowClass = type->schema().rowClassName;
    framework::DataTableBase* fromText = store.CreateDataTable(rowClass, "Text");
    framework::DataTableBase* fromBytes = store.CreateDataTable(rowClass, "Bytes");
    ASSERT_TRUE(fromText && fromBytes);
    ASSERT_TRUE(framework::DataTableManager::ParseData(*fromText, text, framework::DataTableForm::Text, nullptr, error))
        << error;
    ASSERT_TRUE(
        framework::DataTableManager::ParseData(*fromBytes, bytes, framework::DataTableForm::Binary, nullptr, error))
        << error;

    std::vector<std::vector<CellValue>> textRows, byteRows;
    type->rowValues(*fromText, textRows);
    type->rowValues(*fromBytes, byteRows);
    EXPECT_GT(textRows.size(), 0u);
    EXPECT_EQ(textRows, byteRows);
    for (const auto& row : textRows) EXPECT_EQ(row.size(), type->schema().columns.size());

    // A cut file fails cleanly (or, cut between rows, reads the rows before the cut). Every cut of
    // the header and the first rows, then about 500 spread over the rest (the big tables would make
    // every cut quadratic).
    const size_t stride = std::max<size_t>(1, bytes.size() / 500);
    for (size_t cut = 0; cut < bytes.size(); cut += cut < 512 ? 1 : stride) {
        fromBytes->RemoveAllDataRows();
        std::string_view part(bytes.data(), cut);
        if (!framework::DataTableManager::ParseData(*fromBytes, part, framework::DataTableForm::Binary, nullptr,
                                                    error)) {
            EXPECT_EQ(fromBytes->Count(), 0u);
        } else {
            EXPECT_LT(fromBytes->Count(), textRows.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Preloaded, ContentTableTest, ::testing::ValuesIn(DataTableExtension::PreloadTableNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(ContentTables, FormRowsCoverTheFormIdsWithTheirMemberNames) {
    framework::LoadQueue queue;
    framework::DataTableManager store(queue);
    RegisterAllRowTypes(store);
    auto* table = store.CreateDataTable<DRUIForm>();
    std::string error;
    ASSERT_TRUE(framework::DataTableManager::ParseData(*table, ReadText(kTables / "UIForm.txt"),
                                                       framework::DataTableForm::Text, nullptr, error))
        << error;
    for (int id = 1003; id <= 1024; ++id) {
        const DRUIForm* row = table->GetDataRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->Name(), EnumName(static_cast<EnumUIForm>(id)));
    }
    EXPECT_EQ(table->GetDataRow(1020)->UIGroupId(), 1002);
}

// One line of text parsed by a row class.
struct TextCase {
    const char* label;
    std::string table;
    std::string line;
    bool ok;
    std::vector<const char*> errorHas;  // fragments the error must name
};

class RowTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(RowTextCase, ParsesOrNamesTheColumn) {
    const TextCase& c = GetParam();
    const RowTypeInfo* type = FindRowType(c.table);
    ASSERT_NE(type, nullptr);
    std::vector<CellValue> values;
    std::string error;
    EXPECT_EQ(ParseTextColumns(type->schema(), c.line, values, error), c.ok) << error;
    for (const char* part : c.errorHas) EXPECT_NE(error.find(part), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTextCase,
    ::testing::Values(TextCase{"Plain", "Altar", "\t1\t1008\t10", true, {}},
                      TextCase{"MarkerColumnIgnored", "Altar", "anything\t1\t1008\t10", true, {}},
                      TextCase{"QuotesTrimmed", "Altar", "\t\"1\"\t\"1008\"\t10\"", true, {}},
                      TextCase{"TooFewColumns", "Altar", "\t1\t1008", false, {"Altar", "Id 1", "'Number'", "missing"}},
                      TextCase{"NoId", "Altar", "", false, {"Altar", "'Id'"}},
                      TextCase{"BadInteger", "Altar", "\t1\tabc\t10", false, {"Altar", "'UnLockMaterial'", "'abc'"}},
                      TextCase{"BadFloat", "CityPropLevel", "\t1\t101\t101\t1\t0\tfast", false, {"'Value'", "'fast'"}},
                      TextCase{"BadBool",
                               "UIForm",
                               "\t1003\tsplash\tUISplashForm\t1001\t0\tyes\tFalse",
                               false,
                               {"UIForm", "'AllowMultiInstance'", "'yes'"}},
                      TextCase{"BoolAnyCase", "UIForm", "\t1003\tsplash\tUISplashForm\t1001\t0\tTRUE\tfalse", true, {}},
                      // The comment column shifts every later column by one.
                      TextCase{"CommentColumnNeeded",
                               "UIForm",
                               "\t1003\tUISplashForm\t1001\t0\tFalse\tFalse",
                               false,
                               {"'AssetId'", "'False'"}},
                      // 12 text columns for a row class that reads 10 (marker + Id + 9): the rest is ignored.
                      TextCase{"ExtraColumnsIgnored",
                               "HeroLevel",
                               "\t1\tSailor\tHero1\tHero1\t\t0\t100\t2\tdesc\tCoin,50\tx\ty",
                               true,
                               {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RowText, QuoteTrimKeepsBlanksAndCommentColumnIsSkipped) {
    DRUIForm form;
    ASSERT_TRUE(form.ParseDataRow("\t1012\t\"tips\"\t\" UITips \"\t1001\t0\t\"True\"\tFalse", nullptr));
    EXPECT_EQ(form.Id(), 1012);
    EXPECT_EQ(form.Name(), " UITips ");
    EXPECT_TRUE(form.AllowMultiInstance());
    EXPECT_FALSE(form.PauseCoveredUIForm());

    DREnemy enemy;
    ASSERT_TRUE(enemy.ParseDataRow("\t7\tnote\tenemy.7\t150\tmelee\t12.5\t3\t1.5\t700\tball\t2\t0.5\t8\tTrue\t2\t0.25",
                                   nullptr));
    EXPECT_EQ(enemy.NameId(), "enemy.7");
    EXPECT_EQ(enemy.EntityId(), 150);
    EXPECT_TRUE(enemy.IsMultiAttack());
    EXPECT_FLOAT_EQ(enemy.AddEnergy(), 0.25f);
}

TEST(RowBinary, RejectsTruncatedAndOverlongRows) {
    const TableSchema& schema = DRAltar::Schema().Table();
    std::vector<CellValue> values{std::int32_t(1), std::int32_t(1008), std::int32_t(-5)};
    std::string row;
    WriteBinaryColumns(schema, values, row);
    const auto* data = reinterpret_cast<const std::uint8_t*>(row.data());

    DRAltar altar;
    ASSERT_TRUE(altar.ParseDataRow(data, 0, row.size(), nullptr));
    EXPECT_EQ(altar.Number(), -5);  // a negative value takes the full five bytes

    framework::DataRowBase::ClearParseError();
    EXPECT_FALSE(altar.ParseDataRow(data, 0, row.size() - 1, nullptr));
    EXPECT_NE(framework::DataRowBase::LastParseError().find("'Number'"), std::string::npos)
        << framework::DataRowBase::LastParseError();

    row.push_back('\0');
    data = reinterpret_cast<const std::uint8_t*>(row.data());
    EXPECT_FALSE(altar.ParseDataRow(data, 0, row.size(), nullptr));
    EXPECT_NE(framework::DataRowBase::LastParseError().find("left"), std::string::npos);
}

TEST(TableText, CommentsLineBreaksAndEmptyLines) {
    const TableSchema& schema = DRAltar::Schema().Table();
    std::string bytes, error;
    EXPECT_TRUE(
        CompileTableText(schema, "#\tId\tUnLockMaterial\tNumber\r\n\t1\t1008\t10\r\n\t2\t2008\t3", bytes, error))
        << error;
    framework::LoadQueue queue;
    framework::DataTableManager store(queue);
    RegisterAllRowTypes(store);
    auto* table = store.CreateDataTable<DRAltar>();
    ASSERT_TRUE(
        framework::DataTableManager::ParseData(*table, bytes, framework::DataTableForm::Binary, nullptr, error));
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->GetDataRow(2)->UnLockMaterial(), 2008);

    EXPECT_FALSE(CompileTableText(schema, "#\theader\n\t1\t1008\t10\n\n\t2\t2008\t3\n", bytes, error));
    EXPECT_NE(error.find("Altar.txt line 3"), std::string::npos) << error;
    EXPECT_FALSE(CompileTableText(schema, "\t1\t1008\t10\n\t2\t2008\tmany\n", bytes, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("'Number'"), std::string::npos) << error;
}

TEST(ShipLane, CityHelpers) {
    DRShipLane lane;
    ASSERT_TRUE(lane.ParseDataRow("\t1\t101\t102\tCoin,30\t120\tWay_1", nullptr));
    EXPECT_EQ(DRShipLane::CityCount, 2);
    EXPECT_EQ(lane.GetCity(1), 101);
    EXPECT_EQ(lane.GetCity(2), 102);
    EXPECT_EQ(lane.GetCityAt(0), 101);
    EXPECT_EQ(lane.GetCityAt(1), 102);

    std::string error;
    EXPECT_EQ(lane.GetCity(0, &error), 0);
    EXPECT_EQ(error, "GetCity with invalid id '0'.");
    EXPECT_EQ(lane.GetCity(3, &error), 0);
    EXPECT_EQ(error, "GetCity with invalid id '3'.");
    EXPECT_EQ(lane.GetCityAt(2, &error), 0);
    EXPECT_EQ(error, "GetCityAt with invalid index '2'.");
    EXPECT_EQ(lane.GetCityAt(-1, &error), 0);
    EXPECT_EQ(error, "GetCityAt with invalid index '-1'.");
}

TEST(LoadDataTable, NameRules) {
    framework::LoadQueue queue;
    std::vector<std::string> asked;
    framework::DataTableManager store(queue, [&](const std::string& path, std::string& bytes, std::string&) {
        asked.push_back(path);
        bytes.clear();  // an empty table reads fine
        return true;
    });
    RegisterAllRowTypes(store);
    std::vector<void*> succeeded;
    store.SetLoadSuccessCallback([&](const std::string&, float, void* userData) { succeeded.push_back(userData); });

    int me = 0;
    EXPECT_FALSE(DataTableExtension::LoadDataTable(store, "", "x", &me));
    EXPECT_FALSE(DataTableExtension::LoadDataTable(store, "Monster_Boss_Two", "x", &me));
    EXPECT_FALSE(DataTableExtension::LoadDataTable(store, "Nothing", "x", &me));
    EXPECT_FALSE(DataTableExtension::LoadDataTable(store, "monster", "x", &me));  // class names are case-sensitive
    EXPECT_EQ(store.Count(), 0u);

    EXPECT_TRUE(DataTableExtension::LoadDataTable(store, "Monster", "ignored", &me));
    EXPECT_TRUE(DataTableExtension::LoadDataTable(store, "Monster_Boss", "ignored", &me));
    EXPECT_NE(store.GetDataTable<DRMonster>(), nullptr);
    EXPECT_NE(store.GetDataTable<DRMonster>("Boss"), nullptr);
    queue.Tick();
    EXPECT_EQ(asked, (std::vector<std::string>{"Assets/Main/DataTables/Monster.bytes",
                                               "Assets/Main/DataTables/Monster_Boss.bytes"}));
    EXPECT_EQ(succeeded, (std::vector<void*>{&me, &me}));
}

TEST(RowTypes, EveryClassIsRegisteredByItsFullName) {
    framework::LoadQueue queue;
    framework::DataTableManager store(queue);
    RegisterAllRowTypes(store);
    for (const char* name :
         {"Marova.DRMonster", "Marova.DRUIForm", "Marova.DRShipLane", "Marova.DRAltar", "Marova.DREffect",
          "Marova.DRActionType", "Marova.DRAD", "Marova.DRDropRule", "Marova.DREnemy"})
        EXPECT_TRUE(store.HasRowType(name)) << name;
    for (std::string_view table : DataTableExtension::PreloadTableNames())
        EXPECT_TRUE(store.HasRowType("Marova.DR" + std::string(table))) << table;
}

}  // namespace
