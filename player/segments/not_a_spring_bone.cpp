/*
 * Registers NotASpringBone by name alone, as it declares no fields.
 */
#include "player/segments/not_a_spring_bone.h"

#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<NotASpringBone>("NotASpringBone"), true);
}  // namespace
