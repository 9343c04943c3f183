/*
 * Ties the name SubtractionGate to the class, with GateBase as base.
 */
#include "track/gates/subtraction_gate.h"

#include "platform/core/type_registry.h"

const bool SubtractionGate::registered = (engine::RegisterType<SubtractionGate>("SubtractionGate").Base<GateBase>(), true);
