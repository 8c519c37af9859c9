#pragma once
// A headless world with every engine and framework facility, the form layer's types, the shipped
// form templates and dictionaries (read from content/static), the UIForm, Material and Equip
// tables parsed from content/tables, and the groups "Default" (depth 1) and "AD" (depth 2) (with their
// group helpers made at once when asked, else by the first form of each group).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/EngineModules.h"
#include "engine/scene/World.h"
#include "framework/FrameworkModule.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/Localization.h"
#include "framework/settings/SettingsSystem.h"
#include "framework/uiform/UIManager.h"
#include "game/data/DataTableExtension.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UiTypes.h"

namespace Marova::test {

inline std::filesystem::path StaticContent() { return std::filesystem::path(MAROVA_SOURCE_DIR) / "content" / "static"; }

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class UiWorld {
public:
    engine::World world;
    framework::UIManager* ui = nullptr;
    std::filesystem::path saveDir;

    explicit UiWorld(bool groupHelpers = false) {
        static int counter = 0;
        saveDir = std::filesystem::temp_directory_path() / ("marova_ui_" + std::to_string(::getpid()) + "_" +
                                                            std::to_string(++counter));
        engine::InstallEngine(world);
        RegisterUiTypes(world.Registry());
        framework::InstallFramework(world, StaticContent().string());
        framework::InstallSettings(world, saveDir.string());
        GameEntry::InitBuiltinComponents();
        RegisterAllRowTypes(*GameEntry::DataTable);
        for (const char* t : {"UIForm", "Material", "Equip"}) LoadTable(t);
        ui = GameEntry::UI;
        ui->AddUIGroup("Default", 1);
        ui->AddUIGroup("AD", 2);
        if (groupHelpers) UGuiGroupHelper::AttachToGroups(*ui);
        UtilsUtility::SpritePool().clear();
    }
    ~UiWorld() {
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }

    // Replaces (or makes) a table from text in the content table format.
    void LoadTable(const std::string& name, const std::string& text = {}) {
        const RowTypeInfo* type = FindRowType(name);
        auto* store = GameEntry::DataTable;
        framework::DataTableBase* table = store->GetDataTable(type->schema().rowClassName);
        if (!table) table = store->CreateDataTable(type->schema().rowClassName);
        table->RemoveAllDataRows();
        const std::string body =
            text.empty() ? ReadFile(std::filesystem::path(MAROVA_SOURCE_DIR) / "content" / "tables" / (name + ".txt"))
                         : text;
        std::string error;
        if (!framework::DataTableManager::ParseData(*table, body, framework::DataTableForm::Text, nullptr, error))
            ADD_FAILURE() << name << ": " << error;
    }

    void LoadDictionaries(framework::Language language = framework::Language::English) {
        auto* loc = GameEntry::Localization;
        loc->RemoveAllRawStrings();
        loc->SetLanguage(language);
        for (const char* d : {"Default", "ErrorCode"}) {
            std::string error;
            const auto path = StaticContent() / "Assets/Main/Localization" / loc->GetLanguageName() / (std::string(d) + ".xml");
            if (!loc->ParseData(ReadFile(path), error)) ADD_FAILURE() << path << ": " << error;
        }
    }

    void Frame() { world.Frame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `seconds` of frame time have passed since the call.
    void RunFor(double seconds) {
        const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
        while (engine::Time::TimeSinceStart() < end) Frame();
    }
};

}  // namespace Marova::test
