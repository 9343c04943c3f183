/*
 * Registers FreezeBone with the type registry during static initialisation, exposing its two flags
 * as fields under their own names.
 */
#include "player/segments/freeze_bone.h"

#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<FreezeBone>("FreezeBone")
                             .Field("freezeRotationAndPosition", &FreezeBone::freezeRotationAndPosition)
                             .Field("clampRotation", &FreezeBone::clampRotation),
                         true);
}  // namespace
