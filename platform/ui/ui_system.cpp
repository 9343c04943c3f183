/*
 * Turns the pointer and key state of the frame into calls on UI components. Input refreshes the
 * canvases, looks up the object under the pointer through hoveredObject and Raycast, climbs to the
 * nearest parent with a handler and sends the hooks there; the object that took the press keeps
 * receiving the drags and the release, wherever the pointer goes. The hover result is cached by
 * frame number, and setting hoveredFrame to -1 throws it away. The constructor publishes the
 * instance and its tap resolver, and the destructor withdraws both.
 */
#include "platform/ui/ui_system.h"

#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
// Null while no UI system lives; IsPointerOverUI then answers false instead of failing.
UISystem* current = nullptr;

bool HasHandler(const GameObject& object) {
    for (auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get())) return true;
    return false;
}

/// The object a press on `hit` goes to: `hit` or the nearest parent with a handler.
GameObject* HandlerFor(GameObject* hit) {
    // A hit on a plain image whose parent has an enabled handler returns the parent. When nothing
    // up to the root has one, the press belongs to no object.
    for (GameObject* at = hit; at; at = at->parent())
        if (HasHandler(*at)) return at;
    return nullptr;
}

bool InScene(const Ref<GameObject>& ref, const Scene& scene) {
    GameObject* object = ref.Get();
    return object && object->scene() == &scene;
}
}  // namespace

UISystem::UISystem() {
    assert(!current && "one UI system at a time");
    current = this;
    ScriptedInput::SetTargetResolver([this](const std::string& path, Vector2& pixels, std::string& error) {
        return FindTapTarget(path, pixels, error);
    });
}

UISystem::~UISystem() {
    // The resolver captured `this`, so it has to go before the object does.
    ScriptedInput::SetTargetResolver(nullptr);
    current = nullptr;
}

UISystem* UISystem::Current() { return current; }

bool UISystem::IsPointerOverUI() { return current && current->hoveredObject(); }

GameObject* UISystem::hoveredObject() {
    // One raycast serves all callers within a frame. A hoveredFrame of -1 makes this test fail,
    // which forces a fresh raycast inside the same frame.
    if (hoveredFrame != Time::frameCount()) {
        hovered.Reset(Raycast(engine::Input::PointerPosition()));
        hoveredFrame = Time::frameCount();
    }
    return hovered.Get();
}

InputField* UISystem::focusedField() const { return focused.Get(); }

void UISystem::SetFocus(InputField* field) {
    InputField* previous = focused.Get();
    // The new field is stored before the old one ends its edit, so code run by that deactivation
    // already sees the new focus. Focusing the same field again does not end its edit.
    focused.Reset(field);
    if (previous && previous != field && previous->isFocused()) previous->DeactivateInputField();
}

// --- raycast --------------------------------------------------------------------

bool UISystem::DrawsAbove(const GameObject& a, const GameObject& b) {
    // Compares the two parent chains from the root end and stops where they part. For
    // Canvas/Panel/Icon against Canvas/Footer the shared Canvas is dropped, leaving i = 2 and j =
    // 1, so Panel and Footer are compared: with sibling indices 0 and 1 the answer is false, and
    // Icon lies under Footer.
    chainA.clear();
    chainB.clear();
    for (const GameObject* at = &a; at; at = at->parent()) chainA.push_back(at);
    for (const GameObject* at = &b; at; at = at->parent()) chainB.push_back(at);
    std::size_t i = chainA.size(), j = chainB.size();
    while (i > 0 && j > 0 && chainA[i - 1] == chainB[j - 1]) {
        --i;
        --j;
    }
    if (i == 0) return false;  // `a` is `b` or above it
    if (j == 0) return true;   // `a` is below `b`: a child draws over its parent
    return chainA[i - 1]->transform().GetSiblingIndex() > chainB[j - 1]->transform().GetSiblingIndex();
}

// Tests every enabled graphic (a cheap test each) and orders only the few
// that are hit.
GameObject* UISystem::Raycast(const Vector2& screenPoint) {
    Canvas::CollectOverlayRoots(canvasOrder);
    const GameObject* best = nullptr;
    std::size_t bestRank = 0;  // index into canvasOrder, topmost first
    for (const Ref<Graphic>& ref : Graphic::EnabledGraphics()) {
        const Graphic* graphic = ref.Get();
        if (!graphic || !graphic->Raycast(screenPoint)) continue;
        const GameObject& object = graphic->gameObject();
        std::size_t rank = 0;
        while (rank < canvasOrder.size() && !object.transform().IsChildOf(canvasOrder[rank]->transform())) ++rank;
        // The loop above ran off the end of the list without finding a canvas that holds this
        // object.
        if (rank == canvasOrder.size()) continue;  // not on an overlay canvas
        // A lower rank is a canvas nearer the top, so it wins outright; hierarchy order decides
        // only within the same canvas.
        if (best && (rank > bestRank || (rank == bestRank && !DrawsAbove(object, *best)))) continue;
        // Tested last, so only a graphic that would become the new best pays for it. One that
        // fails leaves the earlier best in place, and the pointer passes through to it.
        if (!CanvasGroup::BlocksRaycasts(object)) continue;
        best = &object;
        bestRank = rank;
    }
    return const_cast<GameObject*>(best);
}

// --- dispatch ---------------------------------------------------------------------

template <class Hook>
void UISystem::Send(GameObject& target, Hook hook) {
    // Hooks may add components: index, and re-read the size.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* component = target.components()[i].get();
        // Checked right before each hook, because a hook that ran earlier in this loop may have
        // disabled or destroyed a later component.
        if (!component->isActiveAndEnabled() || component->IsDestroyPending()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(component)) hook(*handler);
    }
}

void UISystem::Input() {
    Canvas::CollectOverlayRoots(canvasOrder);
    for (Canvas* canvas : canvasOrder) canvas->RefreshForScreen();

    const Vector2 position = engine::Input::PointerPosition();
    PointerEventData data;
    data.position = position;
    if (engine::Input::PointerDown()) {
        // A hover looked up earlier in this frame may predate the canvas refresh above, so the
        // press looks again.
        hoveredFrame = -1;
        GameObject* target = HandlerFor(hoveredObject());
        InputField* field = focused.Get();
        // A press on anything but the focused field's own object ends the edit, and so does a
        // press on empty space, where target is null.
        if (field && &field->gameObject() != target) field->DeactivateInputField();
        pressed.Reset(target);
        pressPosition = lastPosition = position;
        data.pressPosition = position;
        if (target) Send(*target, [&](PointerHandler& handler) { handler.OnPointerDown(data); });
    } else if (GameObject* target = pressed.Get();
               target && (position.x != lastPosition.x || position.y != lastPosition.y)) {
        // Reached only when this frame has no press, so a drag starts on a later frame at the
        // earliest. The delta counts from the last position sent, and a still pointer sends
        // nothing.
        data.pressPosition = pressPosition;
        data.delta = position - lastPosition;
        lastPosition = position;
        Send(*target, [&](PointerHandler& handler) { handler.OnDrag(data); });
    }
    if (engine::Input::PointerUp()) {
        GameObject* target = pressed.Get();
        // Cleared before the hooks run, so pressedObject() is already null inside OnPointerUp and
        // OnPointerClick.
        pressed.Reset();
        if (target) {
            data.pressPosition = pressPosition;
            data.delta = Vector2();
            Send(*target, [&](PointerHandler& handler) { handler.OnPointerUp(data); });
            // The up hooks may have changed the UI, so look again.
            hoveredFrame = -1;
            if (HandlerFor(hoveredObject()) == target)
                Send(*target, [&](PointerHandler& handler) { handler.OnPointerClick(data); });
        }
    }

    InputSystem* input = InputSystem::Current();
    if (!input) return;
    for (KeyCode key : input->keysDown()) {
        // Fetched again for each key, since the key before it may have ended or moved the focus.
        // Once no usable field is left, the remaining keys of the frame are dropped.
        InputField* field = focused.Get();
        if (!field || !field->IsInteractable()) break;
        field->ProcessKey(key);
    }
}

void UISystem::PhysicsStep(float) { triggerWorld.Step(); }

void UISystem::ColliderLeaving(Collider2D& collider) { triggerWorld.Leave(collider); }

void UISystem::SceneUnloading(Scene& scene) {
    // Only the cache is voided; the next hoveredObject call raycasts again and replaces the Ref.
    if (InScene(hovered, scene)) hoveredFrame = -1;
    if (InScene(pressed, scene)) pressed.Reset();
    if (InputField* field = focused.Get(); field && field->gameObject().scene() == &scene) focused.Reset();
}

// --- scripted taps ------------------------------------------------------------------

bool UISystem::FindTapTarget(const std::string& path, Vector2& pixels, std::string& error) {
    Engine* running = Engine::Current();
    GameObject* object = nullptr;
    if (running)
        for (auto& scene : running->openScenes())
            if ((object = scene->Find(path))) break;
    // Also covers the case of no running engine. The search above stops at the first open scene
    // that has the path, even if the object found there then fails a later check.
    if (!object) {
        error = "no object at this path";
        return false;
    }
    if (!object->activeInHierarchy()) {
        error = "it is inactive";
        return false;
    }
    RectTransform* element = object->GetComponent<RectTransform>();
    if (!element) {
        error = "it has no RectTransform";
        return false;
    }
    Canvas* canvas = element->rootCanvas();
    if (!canvas || !canvas->drivesScreen()) {
        error = "it is not on a screen-space canvas";
        return false;
    }
    // A script may ask before this frame's Input step, so the canvas takes the current screen size
    // before the rectangle is measured.
    canvas->RefreshForScreen();
    pixels = element->GetScreenRect().center();
    return true;
}

}  // namespace engine
