#pragma once
// A component: behaviour attached to a scene object, called by the engine at
// fixed moments of its life and of every frame (see engine.h for the order).
//
// Lifecycle contract:
// - Awake: once, when the object is first active in a scene (an object that
//   starts inactive wakes its components when first activated).
// - OnEnable / OnDisable: each time the component becomes enabled and active,
//   and stops being so.
// - Start: once, before the first FixedUpdate / Update of an active, enabled
//   component; components added during a frame start on the next one.
// - OnDestroy: once, at the end of the frame the component or its object was
//   destroyed, only for components that woke.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct TypeInfo;
struct FieldFault;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    /// The scene object's name.
    const std::string& name() const;
    const TypeInfo* type() const { return typeInfo; }
    /// Lower runs first; from the type's registration.
    int priority() const { return runPriority; }
    /// Order of waking, for running hooks in creation order.
    std::uint64_t sequence() const { return wakeSequence; }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// After a data file built this component (references set, overrides
    /// applied): adds each authored field that cannot work, so the file is
    /// reported at that field. Called by the object reader only.
    virtual void CheckFields(std::vector<FieldFault>& faults) const { (void)faults; }

    // Lifecycle hooks, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Contacts, delivered after the physics step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Routines owned by this component. They stop when the object is
    // deactivated or destroyed; disabling the component alone does not stop
    // them. Starting one on an inactive object logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    /// Starts a routine registered with the type under `name`.
    RoutineHandle StartRoutine(std::string_view name);
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Calls the operation registered with the type under `name` after
    /// `delay` scaled seconds, unless the component is gone by then.
    void Invoke(std::string_view name, float delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    const TypeInfo* typeInfo = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableHooked = false;  // OnEnable ran without a matching OnDisable yet
    bool queuedForStart = false;
    bool dying = false;  // being deleted at the end of this frame
    int runPriority = 0;
    std::uint64_t wakeSequence = 0;
};

}  // namespace engine
