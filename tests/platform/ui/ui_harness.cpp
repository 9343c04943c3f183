/*
 * Lets a test act as the player: pointer events wait in a queue until a frame polls them, and
 * builders put up the controls they land on. Nothing reaches the UI until Step runs a frame.
 */
#include "tests/platform/ui/ui_harness.h"

namespace uitest {

using namespace engine;

// Appends to what is already in the list, then empties the queue so that no event is delivered
// twice.
void Finger::Poll(double, std::vector<InputEvent>& out) {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
}

// The setup takes ownership, so the raw pointer is read before the move. UITest declares its
// finger before the host, or the null initializer would wipe the pointer set here.
engine::HostSetup WithFinger(engine::HostSetup setup, Finger*& finger) {
    auto source = std::make_unique<Finger>();
    finger = source.get();
    setup.backends.input = std::move(source);
    return setup;
}

UITest::UITest() { running.EnsureActiveScene(); }

void UITest::Step(int frames) {
    for (int i = 0; i < frames; ++i) running.Frame(1.0 / 30.0);
}

void UITest::Tap(Vector2 from, Vector2 to) {
    // Press and release go into separate frames, so a tap takes two.
    finger->Down(from);
    Step();
    finger->Up(to);
    Step();
}

GameObject* UITest::AddCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

RectTransform* UITest::AddPanel(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    auto* element = object->AddComponent<RectTransform>();
    element->SetSizeDelta(size);
    element->SetAnchoredPosition(at);
    return element;
}

Image* UITest::AddImage(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    return AddPanel(parent, name, at, size)->gameObject().AddComponent<Image>();
}

Button* UITest::AddButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& object = AddImage(parent, name, at, size)->gameObject();
    auto* button = object.AddComponent<Button>();
    // The name is captured by copy because the listener outlives this call.
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
}

}  // namespace uitest
