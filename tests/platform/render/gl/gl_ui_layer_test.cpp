/*
 * Draws UI canvases through GlUiLayer into an offscreen framebuffer and checks both the resulting
 * pixels and the draw list behind them. Each test opens its own UiGlContext first and skips when
 * there is none, then sets the screen size, builds canvases with the UI harness and steps the host
 * before the layer draws. The context is declared before the layer, so it is destroyed after it
 * and is still there when the layer goes.
 */
#include "platform/render/gl/gl_ui_layer.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

constexpr int kWidth = 360;
constexpr int kHeight = 640;  // canvases at a third of their 1080 x 1920

/// A hidden window with a GL 3.3 core context, drawing into an offscreen
/// framebuffer of the screen's size (a hidden window's own pixels are not
/// guaranteed to be kept).
class UiGlContext {
public:
    // Undoes Open backwards: GL objects can only be deleted while their context exists, and the
    // context goes before its window. Each step is guarded, so an Open that failed halfway is
    // cleaned up too.
    ~UiGlContext() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colour) glDeleteRenderbuffers(1, &colour);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(std::string& error) {
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The comma expression stores the message and then yields false; the other failures below
        // return the same way.
        if (!video) return error = std::string("no video: ") + SDL_GetError(), false;
        // SDL reads these attributes when the window and context are created, so they must be set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("ui layer test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return error = std::string("no window: ") + SDL_GetError(), false;
        context = SDL_GL_CreateContext(window);
        if (!context) return error = std::string("no GL 3.3 core context: ") + SDL_GetError(), false;
        SDL_GL_MakeCurrent(window, context);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        // The framebuffer stays bound after Open, so later clears, draws and reads all go to it
        // and not to the window.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return error = "offscreen framebuffer incomplete", false;
        glViewport(0, 0, kWidth, kHeight);
        return true;
    }

    /// Row 0 at the bottom, like screen pixels.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        // Alignment 1 makes GL write rows without padding, which the buffer size of width x height
        // x 4 relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool video = false;
    GLuint colour = 0;
    GLuint framebuffer = 0;
};

struct Pixel {
    int r, g, b;
};

// Takes x and y within the screen without checking them, and drops alpha. Row 0 is the bottom one,
// as Read delivers it, so no flip is needed: (82, 405) starts at byte (405 * 360 + 82) * 4 =
// 583528.
Pixel At(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {p[0], p[1], p[2]};
}

class GlUiLayerTest : public UITest {};

// Checks the panel at chosen pixels and the label by scanning: the glyph quads are taken from the
// draw list, and light is then allowed inside them only. A second draw of the unchanged canvas
// must give the same bytes.
TEST_F(GlUiLayerTest, DrawsAPanelAndAWhiteLabelWhereTheyAre) {
    UiGlContext gl;
    std::string error;
    if (!gl.Open(error)) GTEST_SKIP() << error;
    host.input().SetScreenSize(kWidth, kHeight);
    Step();

    GameObject* canvas = AddCanvas("Canvas");
    // 600 x 300 canvas units around (0, 400) from the middle: pixels 80..280 by 403..503.
    Image* panel = AddImage(*canvas, "Panel", {0, 400}, {600, 300});
    panel->SetColor(Color::red());
    Sprite rounded;
    rounded.cornerRadius = 60;  // 20 pixels
    panel->SetSprite(&rounded);
    Text* label = AddPanel(*canvas, "Label", {0, -400}, {900, 300})->gameObject().AddComponent<Text>();
    label->SetText("HI");
    label->SetFontSize(150);
    label->SetColor(Color::white());
    Step();

    GlUiLayer layer;
    ASSERT_TRUE(layer.Init(error)) << error;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    layer.Draw(kWidth, kHeight);
    // Reading the GL error straight after the draw catches a bad call even when the picture
    // happens to look right.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(layer.drawCalls(), 2);  // the panel's atlas, then the glyphs'
    const std::vector<std::uint8_t> pixels = gl.Read();

    // The panel: red inside, its rounded corner left out, a soft edge.
    const Pixel middle = At(pixels, 180, 453);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 0);
    // The corner's circle is centred near (100, 423) with radius 20; this pixel is about 25 away
    // from that centre, so it must stay black.
    EXPECT_EQ(At(pixels, 82, 405).r, 0) << "inside the rectangle but outside the rounded corner";
    EXPECT_EQ(At(pixels, 82, 453).r, 255);
    EXPECT_EQ(At(pixels, 78, 453).r, 0);
    // Pixel 80 lies on the panel's left edge. A hard cut would give 0 or 255 here, so a value well
    // between the two shows that the edge is smoothed.
    const int edge = At(pixels, 80, 453).r;
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 215);

    // The label: white pixels, all within its glyphs' quads.
    Rect quads;
    bool first = true;
    for (const UIBatch& batch : layer.drawList().batches) {
        // The glyph atlas is the one marked as a distance field; the panel's batch is passed over
        // so that its corners do not widen the bounds.
        if (!batch.atlas->distanceField) continue;
        for (std::uint32_t i = batch.indexStart; i < batch.indexStart + batch.indexCount; ++i) {
            const Vector2 at = layer.drawList().vertices[layer.drawList().indices[i]].position;
            // The first vertex seeds the bounds, so the default Rect never becomes part of them.
            if (first) quads = Rect(at.x, at.y, 0, 0);
            quads = Rect::MinMax(Vector2(std::min(quads.xMin(), at.x), std::min(quads.yMin(), at.y)),
                                 Vector2(std::max(quads.xMax(), at.x), std::max(quads.yMax(), at.y)));
            first = false;
        }
    }
    // Still true means that no glyph batch was found, and the checks below would have no bounds to
    // work with.
    ASSERT_FALSE(first);
    int white = 0, strayLight = 0;
    // The panel starts at row 403, so stopping at 380 keeps its red pixels out of the scan.
    for (int y = 0; y < 380; ++y)  // below the panel
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = At(pixels, x, y);
            // Pixels are tested at their centres, hence the added half.
            const bool inQuads = quads.Contains(Vector2(x + 0.5f, y + 0.5f));
            // Adding the bool counts a bright pixel only if it is inside the quads.
            if (p.r > 240 && p.g > 240 && p.b > 240) white += inQuads;
            if (!inQuads && (p.r | p.g | p.b) != 0) ++strayLight;
            // White text blended over black can only give greys, so unequal channels mean that a
            // wrong colour got in.
            if (p.r != p.g || p.g != p.b) ADD_FAILURE() << "coloured text pixel at " << x << ", " << y;
        }
    EXPECT_EQ(strayLight, 0);
    // A lower limit on ink: quads covering 6000 pixels, for instance, would need more than 900
    // white ones, so a nearly blank label fails.
    EXPECT_GT(white, static_cast<int>(quads.width * quads.height * 0.15f));

    // Nothing new to upload or draw differently: the same picture again.
    glClear(GL_COLOR_BUFFER_BIT);
    layer.Draw(kWidth, kHeight);
    // The comparison is byte for byte, with no tolerance, so reusing what the first draw uploaded
    // must not change a single pixel.
    EXPECT_EQ(gl.Read(), pixels);
}


// The same scene is drawn twice, before and after its camera is tagged as the main one. Only the
// draw list is examined, so nothing is cleared or read back.
TEST_F(GlUiLayerTest, SeesWorldSpaceCanvasesThroughTheMainCameraOnly) {
    UiGlContext gl;
    std::string error;
    if (!gl.Open(error)) GTEST_SKIP() << error;
    host.input().SetScreenSize(kWidth, kHeight);
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    sign->GetComponent<RectTransform>()->SetSizeDelta({4, 4});
    sign->transform().SetPosition({0, 0, 10});
    AddImage(*sign, "Board", {0, 0}, {2, 2})->SetColor(Color::red());
    Step();
    GlUiLayer layer;
    ASSERT_TRUE(layer.Init(error)) << error;

    layer.Draw(kWidth, kHeight);
    EXPECT_TRUE(layer.drawList().vertices.empty()) << "no main camera, no world-space canvas";

    // There is no Step between the tag and the draw, so the layer has to look up the main camera
    // anew in Draw.
    eye->SetTag("MainCamera");
    layer.Draw(kWidth, kHeight);
    // One quad: the board has four corners, and the canvas around it adds no vertices of its own.
    ASSERT_EQ(layer.drawList().vertices.size(), 4u);
    Vector2 centre;
    // Averaging the four corners gives the quad's middle, which must fall on the screen's centre,
    // (180, 320), as the sign stands straight ahead of the camera.
    for (const UIVertex& corner : layer.drawList().vertices) centre = centre + corner.position * 0.25f;
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 0.5f);
}

}  // namespace
}  // namespace uitest
