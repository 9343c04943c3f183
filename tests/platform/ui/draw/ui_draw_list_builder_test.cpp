/*
 * Builds small scenes of canvases, images and labels, has the draw list builder turn them into
 * vertices, indices and batches, and judges the result by area, bounds, colour, texture
 * coordinates and atlas. The fixture owns the builder, the list and the sprites, and its Build
 * fills the shared list that the helper functions then measure. Scene changes show in that list
 * only after another build, so tests alternate between changing something, building and checking.
 * Element colours double as identity marks where drawing order matters.
 */
#include "platform/ui/draw/ui_draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/draw/picture_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

// The harness's screen is 1080 x 1920 with canvases at scale 1, so an
// element placed at `at` from the canvas centre covers
// (540 + at.x - w/2, 960 + at.y - h/2) onwards in screen pixels.
constexpr float kMidX = 540.0f;
constexpr float kMidY = 960.0f;

// Starts both corners at the first vertex instead of at zero, so the origin cannot stretch the
// box. An empty list gives an empty rectangle.
Rect Bounds(const std::vector<UIVertex>& vertices) {
    if (vertices.empty()) return {};
    Vector2 low = vertices.front().position, high = low;
    for (const UIVertex& v : vertices) {
        low = Vector2(std::min(low.x, v.position.x), std::min(low.y, v.position.y));
        high = Vector2(std::max(high.x, v.position.x), std::max(high.y, v.position.y));
    }
    return Rect::MinMax(low, high);
}

// Sums half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice, which lets an area check catch doubled geometry that a bounds check would
// miss.
float TriangleArea(const UIDrawList& list) {
    float area = 0.0f;
    // Adding 2 to the index, instead of subtracting from the unsigned size, keeps an empty list
    // from wrapping round.
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vector2 a = list.vertices[list.indices[i]].position;
        const Vector2 b = list.vertices[list.indices[i + 1]].position;
        const Vector2 c = list.vertices[list.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

/// The vertices drawn with `atlas`.
std::vector<UIVertex> VerticesOf(const UIDrawList& list, const UIAtlas& atlas) {
    std::vector<UIVertex> out;
    for (const UIBatch& batch : list.batches) {
        // Atlases are told apart by address, so pass the builder's own atlas and not a copy.
        if (batch.atlas != &atlas) continue;
        // Walks indices, so a vertex shared by two triangles comes out once for each use; the
        // result's size is not a vertex count.
        for (std::uint32_t i = batch.indexStart; i < batch.indexStart + batch.indexCount; ++i)
            out.push_back(list.vertices[list.indices[i]]);
    }
    return out;
}

/// Rows of glyph quads (four vertices each, the first at the bottom left),
/// told apart by their bottoms, and how far the lowest is below the highest.
int Rows(const std::vector<UIVertex>& quadCorners, float fontSize, float& spread) {
    std::vector<float> bottoms;
    for (std::size_t q = 0; q + 3 < quadCorners.size(); q += 4) bottoms.push_back(quadCorners[q].position.y);
    std::sort(bottoms.begin(), bottoms.end());
    int rows = bottoms.empty() ? 0 : 1;
    // Bottoms are sorted, so a new row shows as a jump between neighbours. At font size 50 the
    // jump must exceed 25, which keeps small differences between glyph bottoms within one row.
    for (std::size_t i = 1; i < bottoms.size(); ++i)
        if (bottoms[i] - bottoms[i - 1] > fontSize * 0.5f) ++rows;
    spread = bottoms.empty() ? 0.0f : bottoms.back() - bottoms.front();
    return rows;
}

class UIDrawTest : public UITest {
protected:
    /// World-space canvases seen through the main camera, as the game draws them.
    void Build() {
        const Camera* eye = Camera::main();
        const CanvasView view = eye ? CanvasView{eye->worldToCameraMatrix(), eye->projectionMatrix()} : CanvasView{};
        // Without a main camera the builder gets a null view, and the default view above merely
        // fills the variable. The pointer is to a local, valid for this call only.
        builder.Build(1080, 1920, list, eye ? &view : nullptr);
    }

    Sprite* MakeSprite(SpriteShape shape, float cornerRadius = 0.0f, const std::string& generator = "") {
        // Each sprite has its own allocation, so pointers handed out earlier stay valid when the
        // vector grows. The fixture keeps ownership; callers must not delete the result.
        sprites.push_back(std::make_unique<Sprite>());
        Sprite* sprite = sprites.back().get();
        sprite->shape = shape;
        sprite->cornerRadius = cornerRadius;
        sprite->generator = generator;
        sprite->name = generator.empty() ? "panel" : generator;
        sprite->size = Vector2(96, 96);
        return sprite;
    }

    Text* AddText(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, const std::string& value,
                  int fontSize = 60, TextAnchor alignment = TextAnchor::MiddleCenter) {
        Text* text = AddPanel(parent, name, at, size)->gameObject().AddComponent<Text>();
        text->SetText(value);
        text->SetFontSize(fontSize);
        text->SetAlignment(alignment);
        // White at full alpha, so colours from markup and fading from a group can be read directly
        // from the vertices.
        text->SetColor(Color::white());
        return text;
    }

    /// Distinct colours in the order they were drawn (each element one colour).
    std::vector<int> DrawnMarks() const {
        std::vector<int> marks;
        for (std::uint32_t index : list.indices) {
            // Undoes Mark: 7 is stored as red 0.35, and 0.35 * 20 rounds back to 7. Rounding
            // absorbs the float error that truncation would turn into a wrong mark.
            const int mark = static_cast<int>(std::lround(list.vertices[index].color.r * 20.0f));
            // Only neighbouring repeats are merged, so an element drawn in two separate runs would
            // be listed twice and fail the order check.
            if (marks.empty() || marks.back() != mark) marks.push_back(mark);
        }
        return marks;
    }
    // Use marks from 0 to 20, which keep red between 0 and 1, and give neighbouring elements
    // different ones or DrawnMarks merges them.
    static Color Mark(int mark) { return {mark / 20.0f, 0.0f, 0.0f, 1.0f}; }

    UIDrawListBuilder builder;
    UIDrawList list;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(UIDrawTest, CanvasesDrawBottomMostFirstAndGraphicsInHierarchyOrder) {
    GameObject* top = AddCanvas("Top", 5);
    GameObject* bottom = AddCanvas("Bottom", 0);
    GameObject* middle = AddCanvas("Middle", 0);  // same order, enabled later: above Bottom
    AddImage(*top, "T", {0, 0}, {50, 50})->SetColor(Mark(1));
    Image* parent = AddImage(*bottom, "P", {0, 0}, {300, 300});
    parent->SetColor(Mark(2));
    Image* a = AddImage(parent->gameObject(), "A", {-50, 0}, {100, 100});
    a->SetColor(Mark(3));
    // Created before B but drawn after it, because B belongs to the subtree of P, which is
    // finished first.
    AddImage(*bottom, "Later", {0, 0}, {10, 10})->SetColor(Mark(4));
    AddImage(parent->gameObject(), "B", {50, 0}, {100, 100})->SetColor(Mark(5));
    AddImage(a->gameObject(), "A1", {0, 0}, {20, 20})->SetColor(Mark(6));
    AddImage(*middle, "M", {0, 0}, {50, 50})->SetColor(Mark(7));

    Build();
    // Each parent comes before its children and each subtree before the next sibling: P, A, A1, B,
    // then Later. Middle follows Bottom, and Top comes last through its order of 5 although it was
    // created first.
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{2, 3, 6, 5, 4, 7, 1}));
    ASSERT_EQ(list.batches.size(), 1u) << "panels of one atlas share a batch";
    EXPECT_EQ(list.batches[0].indexCount, list.indices.size());

    // Moving a sibling first changes the order the next frame.
    a->transform().SetAsLastSibling();
    Build();
    // A now follows B and takes its child along, so 3 and 6 move together behind 5.
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{2, 5, 3, 6, 4, 7, 1}));
}

TEST_F(UIDrawTest, WorldSpaceCanvasesAreProjectedThroughTheMainCameraUnderTheOverlays) {
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* world = GameObject::Create("Sign");
    world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    // Sizes on this canvas are world units, so the board below is 2 units wide and not 2 pixels.
    world->GetComponent<RectTransform>()->SetSizeDelta({4, 4});
    world->transform().SetPosition({0, 0, 10});
    AddImage(*world, "Board", {0, 0}, {2, 2})->SetColor(Mark(1));
    AddImage(*AddCanvas("Hud"), "Panel", {0, 0}, {10, 10})->SetColor(Mark(2));

    Build();
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{1, 2}));
    // The board is drawn before the overlay, so its quad is the first four vertices; the order
    // check above makes sure of that.
    const Rect board = Bounds(std::vector<UIVertex>(list.vertices.begin(), list.vertices.begin() + 4));
    EXPECT_NEAR(board.center().x, kMidX, 0.5f);
    EXPECT_NEAR(board.center().y, kMidY, 0.5f);
    // 2 units at 10 units with a vertical view of 60 degrees: 2 / (2 tan 30 * 10) of the height.
    EXPECT_NEAR(board.height, 1920.0f * 2.0f / (20.0f * std::tan(30.0f * Mathf::Deg2Rad)), 1.0f);

    // Behind the camera it is not drawn.
    world->transform().SetPosition({0, 0, -10});
    Build();
    // The overlay panel does not depend on the camera's view and stays.
    EXPECT_EQ(DrawnMarks(), (std::vector<int>{2}));
}

TEST_F(UIDrawTest, FilledImagesShowTheirShareWithTheirPictureCroppedInPlace) {
    Image* image = AddImage(*AddCanvas("Canvas"), "Coin", {0, 0}, {400, 200});
    image->SetSprite(MakeSprite(SpriteShape::Generated, 0, "coin"));
    image->SetType(ImageType::Filled);
    const Rect full(kMidX - 200, kMidY - 100, 400, 200);
    Build();
    Rect picture;
    // Gets the coin's place in the atlas, the base for the texture coordinates expected below. The
    // 96 by 96 matches the size MakeSprite gives its sprites.
    ASSERT_TRUE(builder.pictures().Find("coin", 96, 96, "coin", picture));

    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Expected bounds in screen pixels, with y growing upwards.
        Rect shown;
    };
    // The full rectangle runs from (340, 860) to (740, 1060). A quarter filled from the right
    // therefore starts at 740 - 100 = 640, and the upper half starts at 960. Three quarters of a
    // radial fill still touch all four sides, so there the area check is what proves that a
    // quarter is missing.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0, true, 0.5f, {340, 860, 200, 200}},
        {FillMethod::Horizontal, 1, true, 0.25f, {640, 860, 100, 200}},
        {FillMethod::Vertical, 1, true, 0.5f, {340, 960, 400, 100}},
        {FillMethod::Radial360, 0, true, 0.25f, {340, 860, 200, 100}},    // bottom, clockwise: lower left
        {FillMethod::Radial360, 2, false, 0.5f, {340, 860, 200, 200}},    // top, counter-clockwise: left half
        {FillMethod::Radial360, 0, true, 0.75f, {340, 860, 400, 200}},
        {FillMethod::Horizontal, 0, true, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Build();
        // The share is one of area for radial fills too: 0.25 of 400 by 200 must give 20000 square
        // pixels, although the rectangle is not square.
        EXPECT_NEAR(TriangleArea(list), full.width * full.height * c.amount, 1.0f);
        if (c.amount == 0.0f) {
            // Triangles of no size would pass the area check, so an empty fill must also leave no
            // vertices.
            EXPECT_TRUE(list.vertices.empty());
            continue;
        }
        const Rect shown = Bounds(list.vertices);
        EXPECT_NEAR(shown.x, c.shown.x, 0.01f);
        EXPECT_NEAR(shown.y, c.shown.y, 0.01f);
        EXPECT_NEAR(shown.width, c.shown.width, 0.01f);
        EXPECT_NEAR(shown.height, c.shown.height, 0.01f);
        // Every vertex samples the picture where it sits in the full rectangle.
        for (const UIVertex& v : list.vertices) {
            // The picture is cropped, not squeezed into the visible part: with the right quarter
            // shown, the left edge at 640 samples (640 - 340) / 400 = 0.75 of the way across the
            // coin.
            EXPECT_NEAR(v.uv.x, picture.x + (v.position.x - full.x) / full.width * picture.width, 1e-5f);
            EXPECT_NEAR(v.uv.y, picture.y + (v.position.y - full.y) / full.height * picture.height, 1e-5f);
        }
    }
}

TEST_F(UIDrawTest, RoundedPanelsAndEllipsesStayInsideTheirRectangleWithSoftEdges) {
    Image* image = AddImage(*AddCanvas("Canvas"), "Panel", {0, 0}, {400, 200});
    image->SetColor(Color(1.0f, 0.5f, 1.0f, 1.0f));
    const Rect full(kMidX - 200, kMidY - 100, 400, 200);
    struct Case {
        const char* name;
        SpriteShape shape;
        float radius;
        float area;
    };
    const float pi = Mathf::PI;
    // A corner of radius r loses r * r - pi * r * r / 4, so four lose (4 - pi) * r * r: about 1373
    // of 80000 at radius 40. Radius 500 is cut to 100, half the height, which leaves about 71416.
    // The ellipse uses its half axes, 200 and 100.
    const std::vector<Case> cases = {
        {"rounded", SpriteShape::Panel, 40, 80000 - (4 - pi) * 40 * 40},
        {"radius clamped to half the height", SpriteShape::Panel, 500, 80000 - (4 - pi) * 100 * 100},
        {"ellipse", SpriteShape::Ellipse, 0, pi * 200 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = MakeSprite(c.shape, c.radius);
        // Sprite and image halve different channels, so the expected product (0.5, 0.5, 1, 0.5)
        // appears only if both colours are applied.
        sprite->color = Color(0.5f, 1.0f, 1.0f, 0.5f);
        image->SetSprite(sprite);
        Build();
        // Triangles can only approximate a curve, hence the tolerance of half a percent.
        EXPECT_NEAR(TriangleArea(list), c.area, c.area * 0.005f);
        const Rect bounds = Bounds(list.vertices);
        // The soft edge has to lie inside the rectangle; the small margin covers float rounding
        // alone.
        EXPECT_GE(bounds.xMin(), full.xMin() - 1e-3f);
        EXPECT_GE(bounds.yMin(), full.yMin() - 1e-3f);
        EXPECT_LE(bounds.xMax(), full.xMax() + 1e-3f);
        EXPECT_LE(bounds.yMax(), full.yMax() + 1e-3f);
        // Sprite colour times image colour inside, fading to nothing at the outline.
        bool solid = false, faded = false;
        for (const UIVertex& v : list.vertices) {
            if (v.color.a == 0.0f) faded = true;
            if (v.color == Color(0.5f, 0.5f, 1.0f, 0.5f)) solid = true;
        }
        EXPECT_TRUE(solid);
        EXPECT_TRUE(faded);
    }
}

TEST_F(UIDrawTest, TextLandsWhereItsAlignmentPutsIt) {
    Text* label = AddText(*AddCanvas("Canvas"), "Label", {0, 0}, {800, 300}, "Hi", 60);
    const Rect area(kMidX - 400, kMidY - 150, 800, 300);
    const float slack = 0.25f * 60;  // side bearings and the glyphs' distance-field margin
    // The nine anchors run row by row from the upper left: the remainder by 3 gives the column and
    // the quotient the row. Anchor 5 has remainder 2 and quotient 1, so it is right-aligned in the
    // middle row.
    for (int anchor = 0; anchor < 9; ++anchor) {
        SCOPED_TRACE(testing::Message() << "alignment " << anchor);
        label->SetAlignment(static_cast<TextAnchor>(anchor));
        Build();
        const Rect ink = Bounds(list.vertices);
        // Bounds of an empty list is an empty rectangle, so stop here if there is hardly any ink
        // to measure.
        ASSERT_GT(ink.width, 30.0f);
        switch (anchor % 3) {
            case 0: EXPECT_NEAR(ink.xMin(), area.xMin(), slack); break;
            case 1: EXPECT_NEAR(ink.center().x, area.center().x, slack * 0.5f); break;
            default: EXPECT_NEAR(ink.xMax(), area.xMax(), slack); break;
        }
        switch (anchor / 3) {
            // The y axis points up, so the top row of anchors is compared at yMax.
            case 0: EXPECT_NEAR(ink.yMax(), area.yMax(), slack); break;
            case 1: EXPECT_NEAR(ink.center().y, area.center().y, slack); break;
            default: EXPECT_NEAR(ink.yMin(), area.yMin(), slack); break;
        }
    }
}

TEST_F(UIDrawTest, TextScalesWithTheCanvas) {
    AddText(*AddCanvas("Canvas"), "Label", {0, 0}, {800, 300}, "Hi", 60);
    Build();
    const Rect reference = Bounds(list.vertices);
    for (float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        const int width = static_cast<int>(1080 * scale), height = static_cast<int>(1920 * scale);
        // The new screen size goes in first and a frame runs before the build, so the scene has
        // been updated for that size when it is drawn.
        host.input().SetScreenSize(width, height);
        Step();
        // Calls the builder directly because the fixture's Build is fixed at 1080 by 1920.
        builder.Build(width, height, list);
        const Rect ink = Bounds(list.vertices);
        EXPECT_NEAR(ink.width, reference.width * scale, 0.01f);
        EXPECT_NEAR(ink.height, reference.height * scale, 0.01f);
        // Compares distances from the screen's centre, since the centre itself moves with the
        // size: at scale 2 it lies at 1080 and an offset of 3 must become 6.
        EXPECT_NEAR(ink.center().x - width * 0.5f, (reference.center().x - kMidX) * scale, 0.01f);
        EXPECT_NEAR(ink.center().y - height * 0.5f, (reference.center().y - kMidY) * scale, 0.01f);
    }
}

TEST_F(UIDrawTest, TextColourMarkupReachesTheVertices) {
    Text* label = AddText(*AddCanvas("Canvas"), "Label", {0, 0}, {800, 300}, "<color=#FF0000>R</color>W");
    label->SetColor(Color(1, 1, 1, 0.5f));
    Build();
    // Two glyphs of four vertices each; the tags themselves draw nothing.
    ASSERT_EQ(list.vertices.size(), 8u);
    // The tag names only red, green and blue, so the label's alpha of 0.5 must survive.
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list.vertices[4].color, Color(1, 1, 1, 0.5f));
    EXPECT_LT(list.vertices[0].position.x, list.vertices[4].position.x);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].atlas, &builder.font().atlas());
}

TEST_F(UIDrawTest, LongLinesWrapAtSpacesAndNewLinesBreak) {
    Text* label = AddText(*AddCanvas("Canvas"), "Label", {0, 0}, {1000, 600}, "", 50, TextAnchor::UpperLeft);
    struct Case {
        const char* text;
        float width;
        int rows;
    };
    // Runs of spaces must not add a row or push one down. Breaking at the leading space of the
    // last case would leave an empty first line, which the check on the top of the ink catches.
    const std::vector<Case> cases = {
        {"aaa bbb", 1000, 1},
        {"aaa bbb", 200, 2},
        {"aaa   bbb ccc", 300, 2},
        {"aaa\nbbb", 1000, 2},
        {"aaaaaaaaaa", 150, 3},  // a word wider than the line is split
        {" bbbbbbbbbb", 150, 3},  // a leading space is no place to break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
        label->SetText(c.text);
        // The label stays centred when its width changes, so a width of 200 puts its right edge at
        // 540 + 100 = 640.
        label->rectTransform()->SetSizeDelta({c.width, 600});
        Build();
        float spread = 0.0f;
        // Also fills in spread, which the next check needs.
        EXPECT_EQ(Rows(list.vertices, 50, spread), c.rows);
        // Three rows must be two line heights apart from first to last; a blank line between them
        // would add a third.
        EXPECT_NEAR(spread, (c.rows - 1) * builder.font().lineHeight() * 50, 2.0f) << "no empty lines between";
        EXPECT_NEAR(Bounds(list.vertices).yMax(), kMidY + 300, 0.3f * 50) << "the first line is at the top";
        const float right = kMidX + c.width * 0.5f;
        // Allows 7.5 pixels past the edge for the margin around a glyph's quad.
        EXPECT_LE(Bounds(list.vertices).xMax(), right + 0.15f * 50) << "no line is wider than the label";
    }
}

TEST_F(UIDrawTest, CanvasGroupAlphaReachesVertexColours) {
    GameObject* canvas = AddCanvas("Canvas");
    RectTransform* group = AddPanel(*canvas, "Group", {0, 0}, {500, 500});
    CanvasGroup* fade = group->gameObject().AddComponent<CanvasGroup>();
    fade->SetAlpha(0.5f);
    AddImage(group->gameObject(), "Image", {0, 0}, {100, 100})->SetColor(Color(1, 1, 1, 0.8f));
    AddText(group->gameObject(), "Label", {0, 0}, {300, 100}, "<color=#00FF00>g</color>");
    Build();
    // Both elements share one list, so the vertices are split by atlas before their different
    // colours are checked.
    const std::vector<UIVertex> panel = VerticesOf(list, builder.pictures().atlas());
    const std::vector<UIVertex> glyphs = VerticesOf(list, builder.font().atlas());
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(glyphs.empty());
    // The image's 0.8 times the group's 0.5.
    for (const UIVertex& v : panel) EXPECT_FLOAT_EQ(v.color.a, 0.4f);
    // The green from the markup stays as it is and only alpha takes the group's 0.5.
    for (const UIVertex& v : glyphs) EXPECT_EQ(v.color, Color(0, 1, 0, 0.5f));

    fade->SetAlpha(0.0f);
    Build();
    // A fully faded group leaves no geometry at all, not just invisible vertices.
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(UIDrawTest, HiddenGraphicsAreNotDrawn) {
    struct Case {
        const char* name;
        // Receives both objects so that a case can hide the image itself or the parent above it.
        std::function<void(Image& hidden, GameObject& parent)> hide;
    };
    const std::vector<Case> cases = {
        {"inactive object", [](Image& image, GameObject&) { image.gameObject().SetActive(false); }},
        {"disabled image", [](Image& image, GameObject&) { image.SetEnabled(false); }},
        {"inactive parent", [](Image&, GameObject& parent) { parent.SetActive(false); }},
        {"transparent colour", [](Image& image, GameObject&) { image.SetColor(Color(1, 1, 1, 0)); }},
        {"transparent sprite", [this](Image& image, GameObject&) {
             // The image keeps its opaque mark colour, so it is the sprite's zero alpha alone that
             // has to hide it.
             Sprite* sprite = MakeSprite(SpriteShape::Ellipse);
             sprite->color = Color::clear();
             image.SetSprite(sprite);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = AddCanvas("Canvas");
        // A visible neighbour outside the parent, which shows that hiding removes the one element
        // and not the whole canvas.
        AddImage(*canvas, "Kept", {0, 0}, {100, 100})->SetColor(Mark(1));
        RectTransform* parent = AddPanel(*canvas, "Parent", {0, 0}, {100, 100});
        Image* hidden = AddImage(parent->gameObject(), "Hidden", {0, 0}, {100, 100});
        hidden->SetColor(Mark(2));
        Build();
        // Confirms the image is drawn beforehand, so its absence later is due to the hide step.
        EXPECT_EQ(DrawnMarks(), (std::vector<int>{1, 2}));
        c.hide(*hidden, parent->gameObject());
        Build();
        EXPECT_EQ(DrawnMarks(), (std::vector<int>{1}));
        // Takes this case's canvas out of the drawing, or its marks would turn up in the next
        // case's list.
        canvas->SetActive(false);
    }

    // A graphic without a RectTransform has no rectangle to draw in.
    GameObject* canvas = AddCanvas("Canvas");
    GameObject::Create("Loose", &canvas->transform())->AddComponent<Image>();
    Build();
    // The canvases of the earlier cases are inactive by now, so an empty list speaks for the loose
    // image alone.
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(UIDrawTest, UnknownPictureIsReportedOncePerNameAndDrawnAsAPanel) {
    // Created before the builds so that it is there to record their errors.
    LogCapture log;
    GameObject* canvas = AddCanvas("Canvas");
    for (const char* generator : {"nope", "nope", "nada"})
        AddImage(*canvas, generator, {0, 0}, {100, 100})->SetSprite(MakeSprite(SpriteShape::Generated, 0, generator));
    Build();
    Build();
    // Three images over two builds ask for unknown pictures six times but give two errors. Each
    // image has its own sprite, so the repeat is recognised by the picture's name.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_NE(log.Lines()[0].text.find("\"nope\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("\"nada\""), std::string::npos) << log.Lines()[1].text;
    ASSERT_EQ(list.vertices.size(), 12u);
    // Three plain quads make 12 vertices, and they all sample the white spot of the picture atlas
    // so that only their colour shows.
    for (const UIVertex& v : list.vertices) EXPECT_EQ(v.uv, builder.pictures().whiteUV());

    // Registered later, it is painted from then on.
    RegisterPicture("nada", [](PictureCanvas& picture) {
        picture.Fill(Color::white(), [](Vector2) { return -1.0f; });
    });
    Build();
    // Vertex 8 begins the third quad, the "nada" image. Its earlier failure must not be remembered
    // as final, or the picture registered since would never appear.
    EXPECT_NE(list.vertices[8].uv, builder.pictures().whiteUV());
    // "nope" is still unknown in this third build and stays quiet.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(UIDrawTest, AtlasesChangeRevisionOnlyWithNewPixels) {
    GameObject* canvas = AddCanvas("Canvas");
    Text* label = AddText(*canvas, "Label", {0, 0}, {800, 300}, "AB");
    Image* coin = AddImage(*canvas, "Coin", {0, 300}, {96, 96});
    coin->SetSprite(MakeSprite(SpriteShape::Generated, 0, "coin"));
    Build();
    // Read after a first build, once the glyphs and the coin have been added to their atlases.
    const std::uint32_t glyphs = builder.font().atlas().revision;
    const std::uint32_t pictures = builder.pictures().atlas().revision;
    Build();
    // The same two letters in another order need no new pixels, so neither revision may move.
    label->SetText("BA");
    Build();
    EXPECT_EQ(builder.font().atlas().revision, glyphs);
    EXPECT_EQ(builder.pictures().atlas().revision, pictures);
    // The last letter has not been drawn before, so the font atlas has to take in new pixels and
    // raise its revision.
    label->SetText("ABÇ");
    Build();
    EXPECT_GT(builder.font().atlas().revision, glyphs);
    EXPECT_EQ(Bounds(VerticesOf(list, builder.font().atlas())).width > 0, true);
}

TEST_F(UIDrawTest, TextIsLeftOutWhenTheFontIsMissing) {
    LogCapture log;
    // The font error comes from constructing the builder, before anything is built, so the log
    // capture has to exist already.
    UIDrawListBuilder fontless("/nonexistent/Missing.ttf");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("/nonexistent/Missing.ttf"), std::string::npos);
    GameObject* canvas = AddCanvas("Canvas");
    AddText(*canvas, "Label", {0, 0}, {800, 300}, "Hello");
    AddImage(*canvas, "Panel", {0, 0}, {100, 100});
    // Uses the separate builder but fills the fixture's list.
    fontless.Build(1080, 1920, list);
    // Only the panel's quad remains: the label adds nothing and does not stop the image after it
    // from being drawn.
    EXPECT_EQ(list.vertices.size(), 4u);
}

}  // namespace
}  // namespace uitest
