#pragma once
// The UI service of the frame: pointer dispatch to UI controls, the
// "pointer over UI" test, keys for the focused text field, screen-size
// changes of the canvases, 2D triggers, and the resolver that lets input
// scripts tap UI objects by path.
//
// Order: the engine runs FrameSystem hooks in the order the systems were
// added, and the UI reads the pointer of the current frame, so add the
// InputSystem first and the UISystem after it:
//     engine.AddSystem(&input);
//     engine.AddSystem(&ui);
//
// Input step, each frame:
//   1. canvases follow a changed screen size;
//   2. on a press or release, the topmost raycast target under the pointer
//      is found (overlay canvases by sortingOrder, higher first; inside a
//      canvas later siblings over earlier ones and children over their
//      parent; inactive objects, disabled graphics, non-target graphics and
//      subtrees of a CanvasGroup that does not block raycasts are skipped);
//   3. press, drag, release and click go to handlers (pointer_handler.h);
//   4. the keys of the frame go to the focused InputField.
// Physics step: 2D trigger pairs are compared and announced (collider_2d.h).
//
// Only Refs are kept across frames, and a scene that unloads lets go of
// everything of its own, so a reload leaves nothing dangling. One UI system
// at a time; it installs the scripted-tap resolver while it lives.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/trigger_2d_world.h"

namespace engine {

class Canvas;
class Collider2D;
class GameObject;
class InputField;

class UISystem final : public FrameSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The running UI system, nullptr when none.
    static UISystem* Current();
    /// True when the pointer is over a raycast target of an overlay canvas
    /// (whether or not it is a control). Looked up once per frame: at the
    /// input step on press and release frames, else when first asked.
    static bool IsPointerOverUI();

    /// The object of the topmost raycast target under `screenPoint` (pixels);
    /// nullptr when none.
    GameObject* Raycast(const Vector2& screenPoint);
    /// The raycast target's object under the pointer this frame (see
    /// IsPointerOverUI); nullptr when none.
    GameObject* hoveredObject();
    /// The object holding the current press; nullptr when none.
    GameObject* pressedObject() const { return pressed.Get(); }

    InputField* focusedField() const;
    /// Makes `field` the focused one (nullptr for none); a field that loses
    /// focus ends its edit. InputField calls this; game code activates fields.
    void SetFocus(InputField* field);

    /// The centre (pixels) of the screen rectangle of the active UI object at
    /// `path` ("Canvas/Home/LevelButton") in the open scenes; false with
    /// `error` set when there is none, or it has no RectTransform, or it is
    /// not on an overlay canvas.
    bool FindTapTarget(const std::string& path, Vector2& pixels, std::string& error);

    /// Called by a collider that stops taking part in 2D triggers.
    void ColliderLeaving(Collider2D& collider);
    const Trigger2DWorld& triggers() const { return triggerWorld; }

    void Input() override;
    void PhysicsStep(float) override;
    void SceneUnloading(Scene& scene) override;

private:
    /// `a` is drawn over `b` (both under one canvas): later in a depth-first
    /// walk that visits a parent before its children.
    bool DrawsAbove(const GameObject& a, const GameObject& b);
    template <class Hook>
    void Send(GameObject& target, Hook hook);

    Trigger2DWorld triggerWorld;
    std::vector<Canvas*> canvasOrder;  // scratch, refilled on every use
    std::vector<const GameObject*> chainA, chainB;  // scratch of DrawsAbove
    Ref<GameObject> hovered;
    std::int64_t hoveredFrame = -1;  // frame the hover was looked up in
    Ref<GameObject> pressed;
    Ref<InputField> focused;
    Vector2 pressPosition;
    Vector2 lastPosition;
};

}  // namespace engine
