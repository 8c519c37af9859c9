/*
 * Checks an item label that is opened as a form of its own and pinned either to a world point or
 * to a screen point. Open hands the parameters to the UI manager and returns the form's logic; the
 * tests then move the camera, step a frame and read the label's place and visibility. The label
 * shows either an amount or a free text, and switching to one hides the other.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "../world/PaidWorld.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/uiform/UIFormLogic.h"
#include "game/actions/ADMaterialParams.h"
#include "game/actions/UIItem.h"
#include "game/actions/UIItemForm.h"
#include "game/ui/UIExtension.h"

namespace Marova {
namespace {

struct UIItemFormTest : ::testing::Test {
    test::PaidWorld w;
    engine::Camera* cam = nullptr;

    // The camera starts at the origin and looks along +z, so a point is in front of it while its z
    // is larger than the camera's.
    UIItemFormTest() {
        engine::GameObject* eye = w.game.World().CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        cam = eye->AddComponent<engine::Camera>();
    }

    // Two frames give the form time to open. The result is null when there is no such form or it
    // carries another logic.
    UIItemForm* Open(std::shared_ptr<ADMaterialParams> params) {
        auto id = UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIItemForm, std::move(params));
        EXPECT_TRUE(id);
        w.game.Frames(2);
        framework::UIForm* form = id ? GameEntry::UI->GetUIForm(*id) : nullptr;
        return form ? dynamic_cast<UIItemForm*>(form->Logic()) : nullptr;
    }
    // Asks for activity in the hierarchy, so a text under a hidden parent counts as hidden, and so
    // does a null text.
    static bool Shown(engine::Text* t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
    engine::Vector3 ScreenOf(engine::Vector3 world) const { return cam->WorldToScreenPoint(world); }
};

TEST_F(UIItemFormTest, LabelKeepsOverItsWorldPointAndHidesBehindTheCamera) {
    const engine::Vector3 point{2, 1, 10};
    UIItemForm* form = Open(ADMaterialParams::getItemIns(point, EnumMaterial::Stone, "3/10"));
    ASSERT_TRUE(form);
    engine::Transform* item = form->ItemTransform();
    auto onPoint = [&] {
        const engine::Vector3 s = ScreenOf(point);
        return glm::distance(engine::Vector2(item->Position()), engine::Vector2(s.x, s.y)) < 1e-3f;
    };
    EXPECT_TRUE(onPoint());
    cam->GetTransform()->SetPosition({-3, 0, 0});  // the camera moves, the label follows its point
    w.game.Frame();
    EXPECT_TRUE(onPoint());
    EXPECT_TRUE(form->ItemVisible());
    // The point has z 10, so from z 20 it lies 10 units behind the camera.
    cam->GetTransform()->SetPosition({0, 0, 20});
    w.game.Frame();
    EXPECT_FALSE(form->ItemVisible());
    cam->GetTransform()->SetPosition({0, 0, 0});
    w.game.Frame();
    EXPECT_TRUE(form->ItemVisible());
    // The owner's hiding wins over the camera.
    form->SetItemVisible(false);
    // The point is in view here, so a per-frame update that looked at the camera alone would show
    // the label again.
    w.game.Frame();
    EXPECT_FALSE(form->ItemVisible());
    form->SetItemVisible(true);
    EXPECT_TRUE(form->ItemVisible());
}

TEST_F(UIItemFormTest, ShowsATextInPlaceOfTheAmountAndBackAndKeepsAScreenPoint) {
    UIItemForm* form = Open(ADMaterialParams::getIns({100, 200, 0}, EnumMaterial::Coral, 7, {}, "ADMaterial", true));
    ASSERT_TRUE(form);
    UIItem* item = form->Item();
    EXPECT_EQ(item->materialId, EnumMaterial::Coral);
    EXPECT_TRUE(Shown(item->propNumber));
    EXPECT_FALSE(Shown(item->tipText));
    EXPECT_EQ(item->propNumber->GetText(), "7");
    EXPECT_EQ(engine::Vector2(form->ItemTransform()->Position()), engine::Vector2(100, 200));
    // The string version swaps the amount for the text, and the int version below swaps it back.
    form->updateMat(EnumMaterial::Stone, std::string("4/10"));
    EXPECT_EQ(item->materialId, EnumMaterial::Stone);
    EXPECT_FALSE(Shown(item->propNumber));
    EXPECT_EQ(item->tipText->GetText(), "4/10");
    EXPECT_TRUE(Shown(item->tipText));
    form->updateMat(EnumMaterial::Stone, 12);
    EXPECT_TRUE(Shown(item->propNumber));
    EXPECT_FALSE(Shown(item->tipText));
    EXPECT_EQ(item->propNumber->GetText(), "12");
    // From here a label on a world point could move or vanish; the screen point has to stay as it
    // was.
    cam->GetTransform()->SetPosition({0, 0, 50});
    w.game.Frame();
    EXPECT_EQ(engine::Vector2(form->ItemTransform()->Position()), engine::Vector2(100, 200));
    // Scales x and y, leaves z at 1, and is visible without a frame in between.
    form->SetRatio(0.5f, 0);
    EXPECT_EQ(form->ItemTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
