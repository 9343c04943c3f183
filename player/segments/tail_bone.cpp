/*
 * Registers TailBone, which has no fields or methods to list.
 */
#include "player/segments/tail_bone.h"

#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<TailBone>("TailBone"), true);
}  // namespace
