#pragma once
// A class-wide table of callback lists keyed by event name. The table and
// its entries last for the whole run. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "utilities/base/multicast.h"

namespace Quorvel::EventSystem::AI {

/// The base of the arguments handed to GameEvent callbacks.
struct EventArgs {
    virtual ~EventArgs() = default;
};

/// Callbacks taking (sender, args); the sender may be nullptr.
using GameEvent = Multicast<engine::Object*, const EventArgs&>;

class EventSystem {
public:
    EventSystem() = delete;

    /// Adds `callback` to the list of `eventName`, making the entry when needed.
    /// Keep the id to unsubscribe.
    static GameEvent::Id Subscribe(std::string_view eventName, GameEvent::Callback callback);
    /// Removes the subscription; the entry stays, possibly empty.
    static void Unsubscribe(std::string_view eventName, GameEvent::Id callback);
    /// Calls the list of `eventName`; nothing when it has no entry or is empty.
    static void Raise(std::string_view eventName, engine::Object* sender, const EventArgs& args);

private:
    /// Made empty on first use, never cleared.
    static std::map<std::string, GameEvent, std::less<>>& events();
};

}  // namespace Quorvel::EventSystem::AI
