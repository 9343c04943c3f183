#pragma once
#include "platform/core/game_object.h"
#include "utilities/event_channels/base_game_event.h"

namespace Quorvel::EventSystem {

/// A channel whose payload is a scene object, valid during the raise only.
class NodeEvent final : public BaseGameEvent<engine::GameObject*> {};

}  // namespace Quorvel::EventSystem
