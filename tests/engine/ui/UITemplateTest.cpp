/*
 * Builds a full-screen form from a JSON template and checks that what the template says reaches
 * both drawing and pointer input. The fixture registers the component types, instantiates the form
 * under a plain root canvas and runs one frame. The test body then reads the live components,
 * collects the draw list and plays presses through the event system. The expected positions use a
 * 1280 by 720 screen whose origin is the bottom-left corner, with y going up.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenControl.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A portrait form as content writes it.
const char* kForm = R"({
  "name": "UIShopForm",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "overrideSorting": true, "sortingOrder": 30},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 0.5}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [40, -40], "sizeDelta": [400, 40]},
      {"type": "Image", "sprite": "Assets/Main/UI/bar.png", "imageType": "Filled", "fillMethod": "Horizontal",
       "fillAmount": 0.25, "color": [1, 0, 0, 1]}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 80]},
      {"type": "Text", "text": "Shop", "fontSize": 40, "alignment": "MiddleCenter", "raycastTarget": false},
      {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]}]},
    {"name": "Speed", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 40]},
      {"type": "Image"},
      {"type": "Slider", "minValue": 1, "maxValue": 3, "value": 1, "fillRect": "Speed/Fill"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "OnScreenStick", "controlPath": "<Gamepad>/leftStick", "movementRange": 80, "knob": "Stick/Knob"}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]}]}
  ]})";

class UITemplateTest : public UIFixture {
public:
    // The base set-up comes first because it installs the UI and fills in events. The component
    // types are registered before Instantiate, since the template names them only as text. A
    // failed ASSERT leaves SetUp early and the test body is then skipped, so the body may use form
    // without a check.
    void SetUp() override {
        UIFixture::SetUp();
        InstallInput(world);
        RegisterUIComponents(world.Registry());
        RegisterInputComponents(world.Registry());
        std::string error;
        auto prefab = Prefab::FromText(kForm, "UIShopForm.json", &error);
        ASSERT_NE(prefab, nullptr) << error;
        MakeCanvas("UI Form Instances");
        form = world.Instantiate(*prefab, world.Find("UI Form Instances")->GetTransform());
        ASSERT_NE(form, nullptr);
        world.Frame(1.0f / 60);
    }
    GameObject* form = nullptr;
};

// The bar's pivot is its top-left corner, so its top lies at 720 - 40 = 680 and, being 40 high,
// its bottom edge at 640, which is the 720 - 80 expected below.
TEST_F(UITemplateTest, ReadsDrawDataAndTakesPointerInput) {
    auto* canvas = form->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->EffectiveSortingOrder(), 30);
    auto* bar = form->GetTransform()->Find("Bar")->GetGameObject()->GetComponent<Image>();
    ASSERT_TRUE(bar && bar->GetSprite());
    EXPECT_EQ(bar->GetSprite()->texture, "Assets/Main/UI/bar.png");
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    auto* title = form->GetTransform()->Find("Title")->GetGameObject()->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    ASSERT_NE(title->GetEffect(), nullptr);
    EXPECT_FLOAT_EQ(title->GetEffect()->effectDistance.x, 2);

    // The nested form canvas takes the root's scale (the scaler sits on the form, so the root
    // canvas here is 1:1); the bar hangs 40 units from the top-left corner.
    ExpectRect(bar->GetRectTransform()->WorldRect(), 40, 720 - 80, 400, 40);

    std::vector<UIDrawItem> items;
    UIDrawList::Collect(world, items);
    ASSERT_EQ(items.size(), 5u);  // bar, title, slider, its fill, stick area
    // The 0.5 comes from the CanvasGroup on the form. The stick area has a colour alpha of 0 and
    // is still listed with 0.5, so this alpha is the group's factor, kept apart from the graphic's
    // own colour.
    for (auto& it : items) EXPECT_FLOAT_EQ(it.alpha, 0.5f);
    EXPECT_EQ(items.front().graphic, bar);

    // The slider follows a press along its rectangle.
    auto* slider = form->GetTransform()->Find("Speed")->GetGameObject()->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    float seen = 0;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    // The slider is centred on (640, 60) and 400 wide, so it runs from x 440 to 840. A press at
    // 740 gives 300 / 400 = 0.75, and 1 + 0.75 * (3 - 1) = 2.5. The point also lies right of the
    // stick area, which ends at x 640.
    events->PointerDown(0, {640 + 100, 360 - 300});  // three quarters along
    events->PointerUp(0, {640 + 100, 360 - 300});
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
    EXPECT_NEAR(seen, 2.5f, 1e-4f);
    // The template's path "Speed/Fill" starts at the form and not at the slider's own object.
    EXPECT_NEAR(slider->fillRect->AnchorMax().x, 0.75f, 1e-4f);

    // The stick reads its range and control from the template.
    events->PointerDown(1, {100, 100});
    events->PointerMove(1, {100, 140});
    Vector2 v = InputSystem::Current()->ReadControl("<Gamepad>/leftStick");
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    events->PointerUp(1, {100, 140});
}

}  // namespace
