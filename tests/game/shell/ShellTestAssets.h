#pragma once
// A private copy of the built asset folder for boot tests, so a test can break a file without
// touching the build. Forms and dictionaries the build does not have yet are added as small
// fixtures (a splash with its bar, a start form with its button, an empty main form).
#include <filesystem>
#include <fstream>
#include <string>

namespace shelltest {

namespace fs = std::filesystem;

inline void WriteIfMissing(const fs::path& file, const std::string& text) {
    if (fs::exists(file)) return;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

inline std::string FormFixture(const std::string& name, const std::string& logic, const std::string& children) {
    std::string comps = R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Canvas"})";
    if (!logic.empty()) comps += R"(, {"type": ")" + logic + R"("})";
    return R"({"name": ")" + name + R"(", "components": [)" + comps + R"(], "children": [)" + children + "]}";
}

inline fs::path MakeAssetCopy(const std::string& name) {
    fs::path root = fs::temp_directory_path() / ("marova-shell-" + name);
    fs::remove_all(root);
    fs::copy(MAROVA_ASSET_DIR, root, fs::copy_options::recursive);
    for (const char* lang : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        for (const char* dict : {"Default", "ErrorCode"}) {
            WriteIfMissing(root / "Assets/Main/Localization" / lang / (std::string(dict) + ".xml"),
                           std::string(R"(<?xml version="1.0" encoding="utf-8"?><Dictionaries><Dictionary Language=")") +
                               lang + R"("><String Key="Fixture.)" + dict + R"(" Value="x"/></Dictionary></Dictionaries>)");
        }
    }
    fs::path forms = root / "Assets/Main/UI/UIForms";
    WriteIfMissing(forms / "UISplashForm.json",
                   FormFixture("UISplashForm", "UISplashForm",
                               R"({"name": "progressImg", "components": [{"type": "RectTransform"},
                                   {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]})"));
    WriteIfMissing(forms / "UIStartForm.json",
                   FormFixture("UIStartForm", "UIStartForm",
                               R"({"name": "startBtn", "components": [
                                   {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 80]},
                                   {"type": "Image"}, {"type": "Button"}]})"));
    WriteIfMissing(forms / "UIMainForm.json", FormFixture("UIMainForm", "", ""));
    return root;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace shelltest
