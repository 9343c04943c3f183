#pragma once
#include "utilities/event_channels/base_game_event.h"
#include "utilities/event_channels/data_container.h"

namespace Quorvel::EventSystem {

/// The channel that carries the game's traffic: level changes and hits.
class DataEvent final : public BaseGameEvent<DataContainer> {};

}  // namespace Quorvel::EventSystem
