/*
 * Runs a listener given as a component and a method name, by looking the name up in the
 * component's type information on each call. Nothing is cached except the flag for the error
 * report, so a new target or name takes effect at the next Invoke.
 */
#include "platform/ui/persistent_call.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {

const bool PersistentCall::registered = (RegisterType<PersistentCall>("PersistentCall")
                                             .Field("target", &PersistentCall::target)
                                             .Field("method", &PersistentCall::method),
                                         true);

void PersistentCall::Invoke() const {
    Component* component = target.Get();
    if (!component) return;
    const TypeInfo* type = component->type();
    const auto* operation = type ? type->FindMethod(method) : nullptr;
    if (!operation) {
        // The flag is never cleared here, so a button pressed repeatedly logs one error per
        // PersistentCall.
        if (!reported)
            Log::Error(component->gameObject().Path() + ": a UI listener calls \"" + method + "\", which " +
                       (type ? type->name : std::string("this component")) + " does not have");
        reported = true;
        return;
    }
    (*operation)(*component);
}

}  // namespace engine
