/*
 * Collects the sprite names that table rows and dictionary entries refer to, then picks out those
 * a recipe does not draw. Tables are read in the fixed order of IconTables, dictionaries after
 * them in sorted path order, and both append to one list of name and origin. MissingIcons compares
 * that list by exact name with the recipe's sprites, so a demand must carry its folder but neither
 * the sprite root nor ".png".
 */
#include "tools/spritegen/IconDemand.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "game/data/ProgressionRows.h"
#include "game/data/WorldRows.h"
#include "engine/platform/Platform.h"

namespace spritegen {
namespace fs = std::filesystem;

namespace {

struct IconColumn {
    const char* column;
    const char* folder;  // under UISprites, "" for the root
};

// Holds a reference to the schema, which must outlive the list.
struct IconTable {
    const Marova::TableSchema& schema;
    std::vector<IconColumn> columns;
};

const std::vector<IconTable>& IconTables() {
    static const std::vector<IconTable> tables = {
        {Marova::DRMaterial::Schema().Table(), {{"Appearance", "prop/"}, {"MutiAppearance", "prop/"}}},
        {Marova::DREquip::Schema().Table(), {{"Appearance", "part/"}, {"AppearanceOutLine", "part/"}}},
        {Marova::DRHeroLevel::Schema().Table(), {{"Appearance", "hero/"}}},
        {Marova::DRCity::Schema().Table(), {{"Appearance", "city/"}}},
        {Marova::DRTask::Schema().Table(), {{"Icon", ""}}},
    };
    return tables;
}

constexpr std::string_view kSpriteRoot = "Assets/Main/UI/UISprites/";


}  // namespace

// Appends to out and leaves earlier entries alone. A table name that IconTables does not list adds
// nothing.
void TableIconDemands(const std::string& tableName, const std::string& text, std::vector<IconDemand>& out) {
    for (const IconTable& t : IconTables()) {
        if (t.schema.tableName != tableName) continue;
        std::istringstream lines(text);
        std::string line, error;
        std::vector<Marova::CellValue> values;
        while (std::getline(lines, line)) {
            // getline splits at '\n', so a CRLF file would leave '\r' at the end of the last
            // column.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            // A row the compiler would reject is its problem to report; it asks for no icon here.
            if (!Marova::ParseTextColumns(t.schema, line, values, error)) continue;
            // std::get throws if the first column is not an int32, so a table added to IconTables
            // must start with an integer id.
            std::string id = std::to_string(std::get<std::int32_t>(values[0]));
            for (const IconColumn& c : t.columns) {
                auto col = std::find_if(t.schema.columns.begin(), t.schema.columns.end(),
                                        [&](const Marova::ColumnInfo& ci) { return ci.name == c.column; });
                // A listed column that the schema lacks is skipped without a message, so renaming
                // a column means renaming it in IconTables too.
                if (col == t.schema.columns.end()) continue;
                const auto* name = std::get_if<std::string>(&values[size_t(col - t.schema.columns.begin())]);
                if (!name || name->empty()) continue;
                // An Equip row with Appearance "Harmmer3" asks for "part/Harmmer3".
                out.push_back({c.folder + *name, tableName + ".txt row " + id + " column " + c.column});
            }
        }
    }
}

std::vector<IconDemand> ReadIconDemands(const std::string& tablesDir, const std::string& localizationDir) {
    std::vector<IconDemand> out;
    for (const IconTable& t : IconTables()) {
        std::string text;
        if (engine::Platform::ReadPackagedFile((fs::path(tablesDir) / (t.schema.tableName + ".txt")).string(), text))
            TableIconDemands(t.schema.tableName, text, out);
    }
    // Dictionary values that are sprite paths ("Image.*" keys, images localized by object name).
    std::error_code ec;
    std::vector<fs::path> dictionaries;
    if (!localizationDir.empty() && fs::is_directory(localizationDir, ec))
        for (auto& e : fs::recursive_directory_iterator(localizationDir, ec))
            if (e.path().extension() == ".xml") dictionaries.push_back(e.path());
    // Directory order is unspecified. Sorting fixes the order of demands, and so which origin
    // MissingIcons reports for a name.
    std::sort(dictionaries.begin(), dictionaries.end());
    for (const fs::path& file : dictionaries) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) continue;
        for (pugi::xpath_node n : doc.select_nodes("//String")) {
            std::string value = n.node().attribute("Value").as_string();
            // The 5 stands for ".png" plus at least one character of name. The size test also
            // comes first so that size() - 4 cannot wrap.
            if (value.rfind(kSpriteRoot, 0) != 0 || value.size() < kSpriteRoot.size() + 5 ||
                value.compare(value.size() - 4, 4, ".png") != 0)
                continue;
            // The root has 25 characters, so for a 35-character value ending in "hero/a.png" this
            // takes 35 - 25 - 4 = 6 characters: "hero/a".
            out.push_back(
                {value.substr(kSpriteRoot.size(), value.size() - kSpriteRoot.size() - 4),
                 fs::relative(file, localizationDir, ec).string() + " key " + n.node().attribute("Key").as_string()});
        }
    }
    return out;
}

std::vector<IconDemand> MissingIcons(const std::vector<IconDemand>& demands, const Recipe& recipe) {
    std::set<std::string> drawn;
    for (const SpritePlan& s : recipe.sprites) drawn.insert(s.name);
    std::vector<IconDemand> missing;
    std::set<std::string> reported;
    // insert().second is true for the first sight of a name, so a sprite wanted by many rows is
    // reported once, with its first origin.
    for (const IconDemand& d : demands)
        if (!drawn.count(d.name) && reported.insert(d.name).second) missing.push_back(d);
    return missing;
}

}  // namespace spritegen
