#pragma once

namespace Quorvel::EventSystem {

/// Something a channel of T payloads can tell.
template <class T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    /// Called synchronously by the channel's Raise; `item` is this listener's own copy.
    virtual void OnEventRaised(T item) = 0;
};

}  // namespace Quorvel::EventSystem
