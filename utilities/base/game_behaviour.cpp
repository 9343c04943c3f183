#include "utilities/base/game_behaviour.h"

#include "platform/core/type_registry.h"

// Registered so that derived types can name it as their base.
static const bool registered = (engine::RegisterType<GameBehaviour>("GameBehaviour"), true);
