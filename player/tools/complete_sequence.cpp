/*
 * Registers the type alone, as it has no fields or methods.
 */
#include "player/tools/complete_sequence.h"

#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<CompleteSequence>("CompleteSequence"), true);
}  // namespace
