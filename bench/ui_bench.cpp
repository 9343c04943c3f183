// Per-frame cost of the UI: a HUD of 10 panels with 20 buttons each (image,
// label; about 400 elements) and a needle turning over three bars (2D
// triggers), with a held finger that moves every frame (drag to the pressed
// button, a hover test asked by the game) or a finger that presses or
// releases every frame (a full raycast each frame), against the same HUD
// with no finger (the engine's own cost of its 1,300 components) and the
// empty frame, of the same run; whole frames of the engine host.
// The draw list of the same HUD (its panels rounded, its labels text) is
// timed on its own: the CPU side of drawing the UI each frame.
// "allocs_per_frame" counts heap allocations during the timed frames (this
// program replaces the global operator new to count them); the aim is none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/host/engine_host.h"
#include "platform/input/input_system.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw/ui_draw_list_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rigidbody_2d.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"


namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 30.0;

enum class Finger { NoHud, Idle, Held, Tapping };

/// Held: goes down once, then moves a pixel every frame. Tapping: goes down
/// and up on alternate frames, a pixel further each time.
class ScriptedFinger : public InputSource {
public:
    explicit ScriptedFinger(Finger kind) : kind(kind) {}
    void Poll(double, std::vector<InputEvent>& out) override {
        at.x = at.x > 900 ? 200 : at.x + 1;
        if (kind == Finger::Held) {
            out.push_back({pressed ? InputEvent::Op::Move : InputEvent::Op::Down, at});
            pressed = true;
        } else {
            out.push_back({pressed ? InputEvent::Op::Up : InputEvent::Op::Down, at});
            pressed = !pressed;
        }
    }

private:
    Finger kind;
    bool pressed = false;
    Vector2 at{200, 400};
};

RectTransform* Element(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    auto* element = GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
    element->SetSizeDelta(size);
    element->SetAnchoredPosition(at);
    return element;
}

void BuildHud() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = Element(*canvas, "Panel", {0, -800.0f + p * 160}, {1000, 150});
        for (int b = 0; b < 20; ++b) {
            RectTransform* button = Element(panel->gameObject(), "Button", {-475.0f + b * 50, 0}, {45, 140});
            button->gameObject().AddComponent<Image>();
            button->gameObject().AddComponent<Button>()->onClick.AddListener([] {});
            Element(button->gameObject(), "Label", {0, 0}, {40, 40})->gameObject().AddComponent<Text>()->SetText("x2");
        }
    }
    RectTransform* needle = Element(*canvas, "Needle", {0, 300}, {20, 400});
    needle->SetPivot({0.5f, 0});
    needle->gameObject().AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    needle->gameObject().AddComponent<Rigidbody2D>();
    for (int i = 0; i < 3; ++i)
        Element(*canvas, "Bar", {-300.0f + i * 300, 650}, {200, 100})->gameObject().AddComponent<BoxCollider2D>();
}

/// Times whole frames after two frames of warming up; before each frame
/// the needle turns a degree, as its sweep would.
void TimeFrames(benchmark::State& state, Finger finger) {
    HostSetup setup;
    if (finger == Finger::Held || finger == Finger::Tapping) setup.backends.input = std::make_unique<ScriptedFinger>(finger);
    EngineHost host(std::move(setup));
    Engine& running = host.engine();
    Transform* needle = nullptr;
    if (finger != Finger::NoHud) {
        running.EnsureActiveScene();
        BuildHud();
        needle = &GameObject::Find("Canvas/Needle")->transform();
    }
    float angle = 0;
    bool over = false;
    auto frame = [&] {
        if (needle) {
            angle = angle > 60 ? -60 : angle + 1;
            needle->SetLocalRotation(Quaternion::Euler(0, 0, angle));
        }
        running.Frame(kFrame);
        if (finger == Finger::Held || finger == Finger::Tapping) over = UISystem::IsPointerOverUI() != over;
    };
    frame();
    frame();
    const std::size_t before = AllocationCount();
    for (auto _ : state) frame();
    const std::size_t made = AllocationCount() - before;
    benchmark::DoNotOptimize(over);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_FrameEmpty(benchmark::State& state) { TimeFrames(state, Finger::NoHud); }
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_FrameHudNoFinger(benchmark::State& state) { TimeFrames(state, Finger::Idle); }
BENCHMARK(BM_FrameHudNoFinger)->Unit(benchmark::kMicrosecond);

void BM_FrameHudHeldFinger(benchmark::State& state) { TimeFrames(state, Finger::Held); }
BENCHMARK(BM_FrameHudHeldFinger)->Unit(benchmark::kMicrosecond);

void BM_FrameHudTappingFinger(benchmark::State& state) { TimeFrames(state, Finger::Tapping); }
BENCHMARK(BM_FrameHudTappingFinger)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    EngineHost host;
    Engine& running = host.engine();
    running.EnsureActiveScene();
    BuildHud();
    Sprite rounded;
    rounded.cornerRadius = 12;
    for (const Ref<Graphic>& graphic : Graphic::EnabledGraphics())
        if (auto* image = dynamic_cast<Image*>(graphic.Get())) image->SetSprite(&rounded);
    running.Frame(kFrame);
    UIDrawListBuilder builder;
    UIDrawList list;
    // Warm up: glyphs baked, storage grown.
    builder.Build(1080, 1920, list);
    builder.Build(1080, 1920, list);
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        builder.Build(1080, 1920, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
