/*
 * Passes a component's requests on to its owner object or to the running engine, handing itself
 * over as the subject. A routine started by name is first looked up in the type's registration,
 * then takes the same path as one passed directly. The owner is dereferenced unchecked for the
 * transform and name, so both need an attached component.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::name() const { return owner->name(); }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // Without an owner or a scene only the flag changes, and the engine is not told.
    if (owner && owner->scene()) Engine::Current()->ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy() && awoken; }

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return Engine::Current()->StartRoutine(*this, std::move(routine), std::move(name));
}

RoutineHandle Component::StartRoutine(std::string_view name) {
    // A component without type info ends in the same error branch as an unknown name and returns
    // an empty handle.
    const auto* make = typeInfo ? typeInfo->FindRoutine(name) : nullptr;
    if (!make) {
        Log::Error("no routine \"" + std::string(name) + "\" on " + (typeInfo ? typeInfo->name : std::string("this component")));
        return {};
    }
    return StartRoutine((*make)(*this), std::string(name));
}

void Component::StopRoutine(std::string_view name) { Engine::Current()->StopRoutine(*this, name); }
void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current()->StopRoutine(*this, handle); }
void Component::StopAllRoutines() { Engine::Current()->StopAllRoutines(*this); }

void Component::Invoke(std::string_view name, float delay) { Engine::Current()->Invoke(*this, name, delay); }
void Component::CancelInvoke(std::string_view name) { Engine::Current()->CancelInvoke(*this, name); }
// Passes an empty name, so CancelInvoke("") reaches the engine as the same request.
void Component::CancelInvoke() { Engine::Current()->CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Current()->IsInvoking(*this, name); }

}  // namespace engine
