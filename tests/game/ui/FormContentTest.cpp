/*
 * Checks the shipped UI templates and language dictionaries as data, by loading the real files.
 * The first test instantiates each form template in one UI world and looks for the child names and
 * components that code refers to. The second parses the dictionaries of each language and compares
 * their keys with the error codes, with a list of keys in use and with each other. A renamed child
 * or a key left out of one language therefore fails here.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/loadqueue/LoadQueue.h"
#include "game/data/Enums.h"

using namespace Marova;
namespace fs = std::filesystem;

// Every shipped form template builds without an error line and has the children its logic and
// the boot look for.
TEST(FormContent, EveryTemplateBuildsWithItsNamedChildren) {
    // Each form is listed with the child names that have to exist somewhere below its root.
    // UIMainForm has none to check, but it still has to build and carry its logic.
    const std::pair<const char*, std::vector<const char*>> forms[] = {
        {"UISplashForm", {"progressImg", "failText"}},
        {"UIStartForm", {"startBtn"}},
        {"UIMainForm", {}},
        {"UITips", {"bgImage", "bgImage2", "tipText"}},
        {"UIRankUpTips", {"bgImage", "tipText", "title", "value", "newValue"}},
        {"UIEquipRankLimit", {"bgImage", "tipText", "equipImage"}},
        {"UIConfirmForm", {"contentText", "okBtn", "okText", "cancelBtn", "cancelText"}},
        {"UISetForm", {"closeBtn", "switchBtn_0", "switchBtn_1", "switchBtn_2", "itemSwitchBtn_0", "itemSwitchBtn_1",
                       "itemSwitchBtn_2", "itemSwitchBtn_3", "itemSwitchBtn_4", "itemSwitchBtn_5"}},
    };
    test::UiWorld w;
    for (const auto& [name, children] : forms) {
        // Taken anew for each form, so an error logged while one is built is reported under that
        // form's name and not under the next.
        const auto errors = engine::Log::ErrorCount();
        std::string error;
        auto prefab = engine::Prefab::FromFile(
            (test::StaticContent() / "Assets/Main/UI/UIForms" / (std::string(name) + ".json")).string(), &error);
        ASSERT_TRUE(prefab) << error;
        engine::GameObject* go = w.world.Instantiate(*prefab);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_EQ(go->Name(), name);
        // The template's root has to carry a component whose type name equals the form's name,
        // since the logic is found by that name.
        EXPECT_NE(go->GetComponentByTypeName(name), nullptr) << name << " names its logic on the root";
        for (const char* child : children) EXPECT_NE(go->GetTransform()->FindDeep(child), nullptr) << name << "/" << child;
        EXPECT_EQ(engine::Log::ErrorCount(), errors) << name;
    }
    // What the boot and the scripts rely on.
    engine::GameObject* splash = w.world.Find("UISplashForm");
    ASSERT_NE(splash, nullptr);
    auto* bar = splash->GetTransform()->FindDeep("progressImg")->GetGameObject()->GetComponent<engine::Image>();
    // The type has to be Filled for the bar to show progress through its fill amount; the failure
    // text starts hidden.
    EXPECT_EQ(bar->type, engine::Image::Type::Filled);
    EXPECT_FALSE(splash->GetTransform()->FindDeep("failText")->GetGameObject()->ActiveSelf());
    engine::GameObject* start = w.world.Find("UIStartForm");
    auto* startBtn = start->GetTransform()->FindDeep("startBtn")->GetGameObject();
    EXPECT_NE(startBtn->GetComponent<engine::Button>(), nullptr);
    // The label may sit on any child of the button, so its object name is not fixed.
    EXPECT_NE(startBtn->GetComponentInChildren<engine::Text>(), nullptr);
}

// Both dictionaries load into one dictionary per language, so they must not share a key; every
// language has the same keys, and ErrorCode names every result code.
TEST(FormContent, DictionariesParseForEachLanguageWithEveryErrorCode) {
    for (auto language : {framework::Language::English, framework::Language::ChineseSimplified,
                          framework::Language::ChineseTraditional}) {
        // A new object for each language, so that keys of one language cannot hide a gap in the
        // next.
        framework::LoadQueue queue;
        framework::Localization loc(queue);
        loc.SetLanguage(language);
        // Both files go into the same object one after the other, which is what brings a key
        // shared between them to light.
        for (const char* d : {"Default", "ErrorCode"}) {
            std::string error;
            const fs::path path =
                test::StaticContent() / "Assets/Main/Localization" / loc.GetLanguageName() / (std::string(d) + ".xml");
            EXPECT_TRUE(loc.ParseData(test::ReadFile(path), error)) << path << ": " << error;
        }
        // Walks the enum itself, so a newly added error code fails here until all three languages
        // have a text for it.
        for (const EnumEntry& e : EnumEntries<EnumErrorCode>()) {
            EXPECT_TRUE(loc.HasRawString(e.name)) << loc.GetLanguageName() << " " << e.name;
            EXPECT_FALSE(loc.GetRawString(e.name).empty()) << e.name;
        }
        // Formats the text with 5 and looks for that digit, so a translation that lost its
        // placeholder is caught.
        EXPECT_NE(loc.GetString("RANK_LIMIT", 5).find('5'), std::string::npos);
        // The keys are compared letter by letter, so spellings such as Harmmer have to match the
        // dictionaries exactly.
        for (const char* k : {"Text.Runaway", "Text.NoMoney", "Text.ToFish", "Text.ConfirmFish", "Text.CancelFish",
                              "RankUpTitle.Harmmer", "RankUpTitle.Fishingrod", "RankUpTitle.Weapon",
                              "RankUpTitle.HeroHP", "RankUpTitle.HeroDefend", "Text.Start", "LV."})
            EXPECT_TRUE(loc.HasRawString(k)) << loc.GetLanguageName() << " " << k;
        if (language == framework::Language::English) {
            EXPECT_EQ(loc.GetRawString("Text.Settings"), "Settings");
        } else {
            // Translated, not copied.
            EXPECT_NE(loc.GetRawString("Text.Settings"), "Settings");
            EXPECT_NE(loc.GetRawString("Not_Enough_Materias"), "Not enough materials");
        }
    }
    framework::LoadQueue queue;
    framework::Localization en(queue), hans(queue), hant(queue);
    en.SetLanguage(framework::Language::English);
    hans.SetLanguage(framework::Language::ChineseSimplified);
    hant.SetLanguage(framework::Language::ChineseTraditional);
    // Loads the three languages side by side for the comparison below. The parse results are not
    // checked again, because the loop above has already done so for the same files.
    for (auto* loc : {&en, &hans, &hant})
        for (const char* d : {"Default", "ErrorCode"}) {
            std::string error;
            loc->ParseData(test::ReadFile(test::StaticContent() / "Assets/Main/Localization" / loc->GetLanguageName() /
                                          (std::string(d) + ".xml")),
                           error);
        }
    // An entry added to one language changes its count and fails here until the other two have it
    // as well.
    EXPECT_EQ(en.DictionaryCount(), hans.DictionaryCount());
    EXPECT_EQ(en.DictionaryCount(), hant.DictionaryCount());
}
