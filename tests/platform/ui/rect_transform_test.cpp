#include "platform/ui/rect_transform.h"

#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

struct Screen {
    int width, height;
    float match;
};

struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectLayoutTest : public UITest {};

// One canvas laid out for 1080 x 1920, shown on screens of other sizes and
// shapes: every element must land where its anchors, pivot, position and
// size put it, and must follow when the screen changes.
TEST_F(RectLayoutTest, ElementsFollowAnchorsPivotAndCanvasScaleOnEveryScreen) {
    const std::vector<Placement> placements = {
        {"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
        {"TopRight", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}},
        {"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 120}},
        {"Full", {0, 0}, {1, 1}, {0.3f, 0.8f}, {0, 0}, {0, 0}},
    };
    const std::vector<Screen> screens = {{1080, 1920, 0}, {540, 960, 0}, {1080, 2400, 0}, {1080, 2400, 1}};
    // Expected screen rectangles (pixels), per screen, in placement order,
    // then the child of "Full" (top-left corner, 10 units in, 50 x 50).
    const std::vector<std::vector<Rect>> expected = {
        {{440, 910, 200, 100}, {960, 1840, 100, 50}, {20, 50, 1040, 120}, {0, 0, 1080, 1920}, {10, 1860, 50, 50}},
        {{220, 455, 100, 50}, {480, 920, 50, 25}, {10, 25, 520, 60}, {0, 0, 540, 960}, {5, 930, 25, 25}},
        {{440, 1150, 200, 100}, {960, 2320, 100, 50}, {20, 50, 1040, 120}, {0, 0, 1080, 2400}, {10, 2340, 50, 50}},
        // Matching the height: 1.25 pixels per unit on a canvas of 864 x 1920 units.
        {{415, 1137.5f, 250, 125}, {930, 2300, 125, 62.5f}, {25, 62.5f, 1030, 150}, {0, 0, 1080, 2400},
         {12.5f, 2325, 62.5f, 62.5f}},
    };
    const std::vector<float> scales = {1.0f, 0.5f, 1.0f, 1.25f};

    GameObject* canvasObject = AddCanvas("Canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    std::vector<RectTransform*> elements;
    for (const Placement& p : placements) {
        RectTransform* element = AddPanel(*canvasObject, p.name, {}, {});
        element->SetAnchorMin(p.anchorMin);
        element->SetAnchorMax(p.anchorMax);
        element->SetPivot(p.pivot);
        element->SetSizeDelta(p.sizeDelta);
        element->SetAnchoredPosition(p.anchoredPosition);
        elements.push_back(element);
    }
    RectTransform* corner = AddPanel(elements[3]->gameObject(), "Corner", {}, {50, 50});
    corner->SetAnchorMin({0, 1});
    corner->SetAnchorMax({0, 1});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({10, -10});
    elements.push_back(corner);

    for (std::size_t s = 0; s < screens.size(); ++s) {
        host.input().SetScreenSize(screens[s].width, screens[s].height);
        canvas->SetMatchWidthOrHeight(screens[s].match);
        Step();
        const std::string shape = std::to_string(screens[s].width) + "x" + std::to_string(screens[s].height) +
                                  " match " + std::to_string(screens[s].match);
        EXPECT_NEAR(canvas->scaleFactor(), scales[s], 1e-5f) << shape;
        for (std::size_t e = 0; e < elements.size(); ++e)
            ExpectRect(elements[e]->GetScreenRect(), expected[s][e], shape + " " + elements[e]->name());
    }
}

// Game code places some elements by writing their Transform (pooled pop-up
// texts); the element must keep that place as its anchored position, also
// when its parent changes size.
TEST_F(RectLayoutTest, DirectTransformMovesBecomeTheAnchoredPosition) {
    GameObject* canvasObject = AddCanvas("Canvas");
    RectTransform* panel = AddPanel(*canvasObject, "Panel", {0, 0}, {400, 400});
    RectTransform* text = AddPanel(panel->gameObject(), "Text", {0, 0}, {100, 40});
    text->SetAnchorMin({0, 0});
    text->SetAnchorMax({0, 0});  // bottom-left of the panel: (-200, -200) in panel space

    text->transform().SetLocalPosition(Vector3(-150, -120, 0));
    EXPECT_EQ(text->anchoredPosition(), Vector2(50, 80));

    panel->SetSizeDelta({600, 600});  // the anchor point moves to (-300, -300)
    EXPECT_EQ(text->anchoredPosition(), Vector2(50, 80));
    EXPECT_EQ(Vector2(text->transform().localPosition().x, text->transform().localPosition().y),
              Vector2(-250, -220));
}

// Turned and scaled elements hit-test in their own space.
TEST_F(RectLayoutTest, ScreenPointsMapIntoTurnedAndScaledElements) {
    GameObject* canvasObject = AddCanvas("Canvas");
    RectTransform* needle = AddPanel(*canvasObject, "Needle", {0, 0}, {20, 400});
    needle->SetPivot({0.5f, 0});
    needle->transform().SetLocalRotation(Quaternion::Euler(0, 0, -90));  // points right from the centre
    needle->transform().SetLocalScale(Vector3(1, 2, 1));                 // and is 800 long

    struct Case {
        Vector2 screen;
        bool inside;
        Vector2 local;
    };
    const std::vector<Case> cases = {
        {{540 + 700, 960}, true, {0, 350}},
        {{540 + 10, 960 + 9}, true, {-9, 5}},
        {{540 - 10, 960}, false, {0, -5}},
        {{540 + 100, 960 + 20}, false, {-20, 50}},
    };
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(needle->ScreenPointToLocalPointInRectangle(c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(needle->RectangleContainsScreenPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
    }
    Vector3 corners[4];
    needle->GetWorldCorners(corners);
    // The needle's top-right corner, turned to the right of the centre and down.
    EXPECT_NEAR(corners[2].x, 540 + 800, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960 - 10, 1e-3f);
}

}  // namespace
}  // namespace uitest
