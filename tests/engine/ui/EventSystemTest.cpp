/*
 * Feeds pointer events at screen positions into the event system and checks which object gets them
 * and whether they end in a click or a drag. ButtonScene puts one button in the middle of the
 * screen, and the parameterized cases change that scene before a tap at its centre. The later
 * tests use Recorder, which logs its callbacks as short strings, so one comparison covers both
 * their order and their values. A press has to come before its moves and its release, all with the
 * same pointer id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A 200 x 100 button centred on (640, 360), so it covers x 540 to 740 and y 310 to 410. Its canvas
// has order 10, which leaves room for covers above and below. The members are public because the
// setup functions of the cases change them from outside.
class ButtonScene : public UIFixture {
public:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Forms", 10);
        RectTransform* rt = MakeRect("Ok", canvas, {0, 0}, {200, 100});
        rt->GetGameObject()->AddComponent<Image>();
        button = rt->GetGameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void Tap(Vector2 p) {
        events->PointerDown(0, p);
        events->PointerUp(0, p);
    }
    // An image covering the button, either as a later sibling or on its own canvas.
    GameObject* Cover(Canvas* on) {
        // 400 x 400 around the same centre, so it hides the whole button and not just the point
        // that is tapped.
        RectTransform* rt = MakeRect("Cover", on, {0, 0}, {400, 400});
        rt->GetGameObject()->AddComponent<Image>();
        return rt->GetGameObject();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// One change to the scene and the clicks it should leave. The text also becomes the test's name,
// so it may hold only letters, digits and underscores and must differ between cases.
struct ClickCase {
    const char* what;
    std::function<void(ButtonScene&)> setup;
    int expectedClicks;
};

class ButtonClickCases : public ButtonScene, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickCases, TapAtTheCentre) {
    // The change is made after SetUp has built the button and before the tap, so it acts on a
    // finished scene.
    GetParam().setup(*this);
    Tap({640, 360});
    EXPECT_EQ(clicks, GetParam().expectedClicks);
}

// A cover takes the click when it is drawn in front: a later sibling, or a canvas of order 20
// against the button's 10, but not one of order 5. A front cover lets the tap through if its image
// or its group opts out of raycasts.
INSTANTIATE_TEST_SUITE_P(
    Raycast, ButtonClickCases,
    ::testing::Values(
        ClickCase{"plain", [](ButtonScene&) {}, 1},
        ClickCase{"later_sibling_covers", [](ButtonScene& s) { s.Cover(s.canvas); }, 0},
        ClickCase{"higher_canvas_covers", [](ButtonScene& s) { s.Cover(s.MakeCanvas("Top", 20)); }, 0},
        ClickCase{"lower_canvas_under", [](ButtonScene& s) { s.Cover(s.MakeCanvas("Below", 5)); }, 1},
        ClickCase{"cover_not_a_raycast_target",
                  [](ButtonScene& s) { s.Cover(s.canvas)->GetComponent<Image>()->raycastTarget = false; }, 1},
        ClickCase{"cover_group_lets_rays_through",
                  [](ButtonScene& s) {
                      s.Cover(s.MakeCanvas("Top", 20))->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                  },
                  1},
        ClickCase{"not_interactable", [](ButtonScene& s) { s.button->SetInteractable(false); }, 0},
        ClickCase{"group_not_interactable",
                  [](ButtonScene& s) { s.canvas->GetGameObject()->AddComponent<CanvasGroup>()->interactable = false; },
                  0},
        ClickCase{"button_inactive", [](ButtonScene& s) { s.button->GetGameObject()->SetActive(false); }, 0},
        ClickCase{"masked_out",
                  [](ButtonScene& s) {
                      // The button sits inside a small mask that does not reach the centre.
                      RectTransform* m = s.MakeRect("Mask", s.canvas, {-300, 0}, {50, 50});
                      m->GetGameObject()->AddComponent<RectMask2D>();
                      s.button->GetTransform()->SetParent(m->GetTransform(), true);
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ButtonScene, ClickNeedsUpOnTheSameObjectWithoutDrag) {
    events->PointerDown(0, {640, 360});
    events->PointerUp(0, {100, 100});  // released off the button
    EXPECT_EQ(clicks, 0);

    // Buttons do not drag, so a small wobble inside still clicks.
    events->PointerDown(0, {640, 360});
    // About 22 pixels of movement. With a drag handler in the hierarchy this would begin a drag
    // and cancel the click.
    events->PointerMove(0, {660, 370});
    events->PointerUp(0, {660, 370});
    EXPECT_EQ(clicks, 1);

    // The new listener runs beside the one from SetUp, so a tap adds 1 + 10 and takes clicks from
    // 1 to 12. Removing it by id leaves the first in place, and the next tap gives 13.
    int id = button->onClick.AddListener([this] { clicks += 10; });
    Tap({640, 360});
    EXPECT_EQ(clicks, 12);
    button->onClick.RemoveListener(id);
    Tap({640, 360});
    EXPECT_EQ(clicks, 13);
    // This also drops the listener added in SetUp, so the count stays at 13.
    button->onClick.RemoveAllListeners();
    Tap({640, 360});
    EXPECT_EQ(clicks, 13);
}

// Both canvases are hit at the centre and the one of order 20 comes first, although the button was
// created earlier. At (10, 10) there is no graphic, and a canvas alone does not count as UI.
TEST_F(ButtonScene, RaycastAllOrdersFrontFirstAndReportsOverUI) {
    GameObject* cover = Cover(MakeCanvas("Top", 20));
    std::vector<RaycastResult> hits;
    events->RaycastAll({640, 360}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), cover);
    EXPECT_EQ(hits[1].gameObject.Get(), button->GetGameObject());
    EXPECT_TRUE(events->IsPointerOverUI({640, 360}));
    EXPECT_FALSE(events->IsPointerOverUI({10, 10}));
}

using EventSystemTest = UIFixture;

// Records every pointer event it gets, and can drag.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    MAROVA_COMPONENT(Recorder)
public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin@" + std::to_string(int(e.position.x))); }
    void OnDrag(PointerEventData& e) override {
        // The question mark would show up in the log if a drag arrived without the dragging flag
        // set, so the plain entries expected below check the flag as well.
        log.push_back("drag" + std::to_string(int(e.delta.x)) + (e.dragging ? "" : "?"));
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

TEST_F(EventSystemTest, DragSequenceOnParentOfHitGraphic) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* area = MakeRect("Area", canvas, {0, 0}, {600, 400});
    auto* rec = area->GetGameObject()->AddComponent<Recorder>();
    // The hit graphic is a child; the handler on its parent receives the events.
    MakeRect("Face", area, {0, 0}, {600, 400})->GetGameObject()->AddComponent<Image>();

    events->PointerDown(0, {640, 360});
    // 5 pixels from the press do not start a drag, while the 20 pixels of the next move do.
    events->PointerMove(0, {645, 360});  // under the threshold: no drag yet
    events->PointerMove(0, {660, 360});
    events->PointerMove(0, {700, 360});
    events->PointerUp(0, {700, 360});
    // The first drag comes with the same move as the begin, and its delta is 660 - 645 = 15,
    // counted from the last move and not from the press. Release gives up before end and no click,
    // since a drag took place. The exit follows although the point is still inside, as a lifted
    // pointer is over nothing.
    std::vector<std::string> want = {"enter", "down", "begin@660", "drag15", "drag40", "up", "end", "exit"};
    EXPECT_EQ(rec->log, want);
}

// The release at x = 680 is still on the item, which reaches to 740, so only the drag taken by the
// parent list prevents the click.
TEST_F(EventSystemTest, DraggingOffAButtonDoesNotClickIt) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* list = MakeRect("List", canvas, {0, 0}, {600, 400});
    list->GetGameObject()->AddComponent<Recorder>();  // a scroll area takes the drag
    RectTransform* item = MakeRect("Item", list, {0, 0}, {200, 100});
    item->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    item->GetGameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    events->PointerDown(0, {640, 360});
    events->PointerMove(0, {680, 360});
    events->PointerUp(0, {680, 360});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
