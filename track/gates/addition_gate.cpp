/*
 * Registers the gate with GateBase as its base type.
 */
#include "track/gates/addition_gate.h"

#include "platform/core/type_registry.h"

const bool AdditionGate::registered = (engine::RegisterType<AdditionGate>("AdditionGate").Base<GateBase>(), true);
