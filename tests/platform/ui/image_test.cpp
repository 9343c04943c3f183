/*
 * Checks how an image is cut to its fill amount and how canvas groups fade it. The first test
 * takes one image through amounts, methods and origins; settings carry over from step to step, so
 * their order matters. The second nests two groups and reads the alpha the image draws with.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <limits>

#include "platform/ui/canvas_group.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

class ImageTest : public UITest {};

TEST_F(ImageTest, FillAmountIsClampedAndShapesTheShownPart) {
    Image* bar = AddImage(*AddCanvas("Canvas"), "Bar", {0, 0}, {200, 40});
    bar->SetType(ImageType::Filled);
    const Rect full(-100, -20, 200, 40);

    struct Case {
        float amount;
        float kept;
    };
    // NaN must be stored as a plain 0; kept as NaN, it would equal nothing, not even itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f}, {-1, 0}, {2, 1}, {nan, 0}}) {
        bar->SetFillAmount(c.amount);
        EXPECT_EQ(bar->fillAmount(), c.kept) << c.amount;
    }

    struct Shape {
        FillMethod method;
        int origin;
        Rect shown;
    };
    bar->SetFillAmount(0.25f);
    // Origin 1 fills from the far edge: a quarter of 200 is 50, so the part starts at 100 - 50 =
    // 50. Radial360 keeps the full rectangle, as its cut is given in angles.
    const std::vector<Shape> shapes = {
        {FillMethod::Horizontal, 0, {-100, -20, 50, 40}},
        {FillMethod::Horizontal, 1, {50, -20, 50, 40}},
        {FillMethod::Vertical, 0, {-100, -20, 200, 10}},
        {FillMethod::Vertical, 1, {-100, 10, 200, 10}},
        {FillMethod::Radial360, 0, full},
    };
    for (const Shape& s : shapes) {
        bar->SetFillMethod(s.method);
        bar->SetFillOrigin(s.origin);
        EXPECT_EQ(bar->FilledRect(full), s.shown) << static_cast<int>(s.method) << " origin " << s.origin;
    }

    float start = 0, sweep = 0;
    bar->SetFillOrigin(2);  // top
    // The method is still Radial360 from the last shape; the sweep is 0.25 of 360 degrees.
    bar->RadialFill(start, sweep);
    EXPECT_EQ(start, 90);
    EXPECT_EQ(sweep, -90);  // a quarter, clockwise
    bar->SetType(ImageType::Simple);
    EXPECT_EQ(bar->FilledRect(full), full);
}

TEST_F(ImageTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* canvas = AddCanvas("Canvas");
    RectTransform* outer = AddPanel(*canvas, "Outer", {0, 0}, {500, 500});
    RectTransform* inner = AddPanel(outer->gameObject(), "Inner", {0, 0}, {300, 300});
    Image* image = AddImage(inner->gameObject(), "Image", {0, 0}, {100, 100});
    image->SetColor(Color(1, 1, 1, 0.8f));
    outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.2f);
    innerGroup->SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
    // Alpha passes down only, so the canvas above both groups stays at 1.
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*canvas), 1.0f);
}

}  // namespace
}  // namespace uitest
