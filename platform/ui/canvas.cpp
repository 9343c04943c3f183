/*
 * Works out a canvas's scale, lays it out again when a setting or the screen size changes, and
 * gathers the enabled canvases by kind. Scale and sorting order come from the outermost canvas, so
 * nested ones defer to it. Each setter stores its value and then calls Relayout, which also notes
 * the screen size that RefreshForScreen compares against. OnEnable and OnDisable keep the shared
 * list that both Collect methods read.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace engine {

const bool Canvas::registered = (RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}}),
                                 RegisterEnum<ScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}),
                                 RegisterType<Canvas>("Canvas")
                                     .Field("renderMode", &Canvas::mode)
                                     .Field("sortingOrder", &Canvas::order)
                                     .Field("scaleMode", &Canvas::scaling)
                                     .Field("referenceResolution", &Canvas::reference)
                                     .Field("matchWidthOrHeight", &Canvas::match)
                                     .Field("constantScaleFactor", &Canvas::constantScale),
                                 true);

namespace {
// Enabled canvases in the order they were enabled. Entries go in OnDisable,
// which every component gets before it is destroyed.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
std::uint64_t nextEnabledOrder = 1;
}  // namespace

void Canvas::SetRenderMode(RenderMode value) {
    mode = value;
    Relayout();
}

int Canvas::sortingOrder() const {
    Canvas* root = rootCanvas();
    // The recursion goes one level deep at most, since the outermost canvas finds itself as root.
    return root == this ? order : root->sortingOrder();
}

void Canvas::SetScaleMode(ScaleMode value) {
    scaling = value;
    Relayout();
}

void Canvas::SetReferenceResolution(const Vector2& value) {
    reference = value;
    Relayout();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match = Mathf::Clamp01(value);
    Relayout();
}

void Canvas::SetConstantScaleFactor(float value) {
    constantScale = value;
    Relayout();
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (mode == RenderMode::WorldSpace) return 1.0f;
    float scale = constantScale;
    if (scaling == ScaleMode::ScaleWithScreenSize) {
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        if (reference.x > 0.0f && reference.y > 0.0f && width > 0.0f && height > 0.0f) {
            // Blending in logarithms lets opposite changes cancel: at twice the reference width
            // and half its height the logs are 1 and -1, so a match of 0.5 gives 0 and a scale of
            // 1. A plain average would give 1.25.
            const float logWidth = std::log2(width / reference.x);
            const float logHeight = std::log2(height / reference.y);
            scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(match)));
        } else {
            scale = 1.0f;
        }
    }
    // A zero or broken scale would make the canvas infinitely large.
    return std::isfinite(scale) && scale > 1e-6f ? scale : 1.0f;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    // Starting from this canvas means the result is never null. The walk goes on past the first
    // canvas it meets, so the last one found is the outermost.
    const Canvas* found = this;
    for (GameObject* at = gameObject().parent(); at; at = at->parent())
        if (Canvas* canvas = at->GetComponent<Canvas>()) found = canvas;
    return const_cast<Canvas*>(found);
}

void Canvas::Relayout() {
    // The size is stored even without a RectTransform, otherwise RefreshForScreen would see a
    // mismatch on every call.
    laidOutWidth = Screen::width();
    laidOutHeight = Screen::height();
    if (RectTransform* root = GetComponent<RectTransform>()) root->ForceUpdateRectTransforms();
}

void Canvas::RefreshForScreen() {
    if (drivesScreen() && (laidOutWidth != Screen::width() || laidOutHeight != Screen::height())) Relayout();
}

void Canvas::CollectOverlayRoots(std::vector<Canvas*>& out) {
    out.clear();
    auto& list = EnabledCanvases();
    for (auto& ref : list)
        if (Canvas* canvas = ref.Get(); canvas && canvas->drivesScreen()) out.push_back(canvas);
    // Highest order comes first, and among equals the one enabled last. Orders 0, 5, 0 enabled in
    // that sequence come out as second, third, first.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->order != b->order ? a->order > b->order : a->enabledOrder > b->enabledOrder;
    });
}

void Canvas::CollectWorldSpaceRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (auto& ref : EnabledCanvases())
        if (Canvas* canvas = ref.Get(); canvas && canvas->mode == RenderMode::WorldSpace && canvas->isRootCanvas())
            out.push_back(canvas);
}

void Canvas::Awake() {
    // Every canvas is a UI element.
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Enabling again takes a fresh number, which moves the canvas ahead of others with the same
    // order.
    enabledOrder = nextEnabledOrder++;
    EnabledCanvases().push_back(Ref<Canvas>(this));
    Relayout();
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    // Also sweeps out references whose canvas is already gone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Canvas>& ref) { return !ref || ref.Get() == this; }),
               list.end());
}

}  // namespace engine
