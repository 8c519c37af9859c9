/*
 * Runs a small form through the real engine and UI framework to check how scripts find and click
 * UI objects. The form is written to a temporary asset folder, opened by the UIManager and given a
 * few frames before the helpers are used. Clicks go through the pointer, so whatever lies on top
 * receives them.
 */
#include <gtest/gtest.h>

#include "tests/common/TempPath.h"

#include <filesystem>
#include <fstream>

#include "app/runner/ScriptInputs.h"
#include "engine/EngineModules.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "framework/FrameworkModule.h"
#include "framework/base/LogicRegistry.h"
#include "framework/uiform/UIFormLogic.h"
#include "framework/uiform/UIManager.h"

using namespace marova::app;

namespace {
// The form's JSON names this component type, so it has to be registered before the form is opened.
class TestFormLogic : public framework::UIFormLogic {
    MAROVA_COMPONENT(TestFormLogic)
};

// A full-screen form with a centred button and a cover that can be switched on over it.
const char* kForm = R"({"name": "TestForm", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Canvas"}, {"type": "TestFormLogic"}],
  "children": [
    {"name": "panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
     "children": [{"name": "startBtn", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 80]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "cover", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}]}]})";
}  // namespace

// The cover stretches over the whole form and comes after the panel among its children, so once
// active it lies over the centred button.
TEST(ScriptInputs, ClickPressesTheNamedButtonOnlyWhenNothingCoversIt) {
    namespace fs = std::filesystem;
    fs::path root = marova::test::TempPath("marova-click-test");
    fs::create_directories(root / "Assets/Main/UI/UIForms");
    std::ofstream(root / "Assets/Main/UI/UIForms/TestForm.json") << kForm;

    engine::World world;
    engine::InstallEngine(world);
    world.Registry().Register<TestFormLogic>();
    framework::InstallFramework(world, root.string());
    auto* ui = world.GetSystem<framework::UIManager>();
    ui->AddUIGroup("Default", 0);
    ui->OpenUIForm("Assets/Main/UI/UIForms/TestForm.json", "Default");
    // The form is looked up only after these frames have run, giving the UI time to open it.
    for (int i = 0; i < 3; ++i) world.Frame(1 / 60.0f);
    ASSERT_EQ(OpenFormNames(world)->size(), 1u);
    EXPECT_EQ(OpenFormNames(world)->front(), "TestForm");

    std::string err;
    engine::GameObject* btn = FindFormObject(world, "TestForm/startBtn", err);  // found anywhere below the form
    ASSERT_NE(btn, nullptr) << err;
    // The full path and the shortened one must lead to the same object.
    EXPECT_EQ(FindFormObject(world, "TestForm/panel/startBtn", err), btn);
    int clicks = 0;
    btn->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(ClickFormObject(world, "TestForm/startBtn", err)) << err;
    EXPECT_EQ(clicks, 1);

    engine::GameObject* cover = FindFormObject(world, "TestForm/cover", err);
    // The frame after switching the cover on lets the UI take in the change before the next click.
    cover->SetActive(true);
    world.Frame(1 / 60.0f);
    EXPECT_TRUE(ClickFormObject(world, "TestForm/startBtn", err));  // the pointer went down and up ...
    EXPECT_EQ(clicks, 1);                                           // ... on the cover, not the button
    // An unknown form and an unknown object both fail, unlike a click that merely lands on
    // something else; the error names the form.
    EXPECT_FALSE(ClickFormObject(world, "NoForm/startBtn", err));
    EXPECT_NE(err.find("NoForm"), std::string::npos);
    EXPECT_FALSE(ClickFormObject(world, "TestForm/nothing", err));
}
