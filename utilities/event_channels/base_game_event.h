#pragma once
// An event channel: a data asset that raisers and listeners share without
// knowing each other. The asset lives for the whole run, and so does its
// listener list.
//
// Raise tells the listeners from the last registered to the first. A
// listener may register or unregister any listener (itself included) while
// it is being told: one unregistered during a raise is not told after its
// removal, one registered during a raise waits for the next one, and no
// other listener is skipped or told twice. Raising allocates nothing.
//
// Listeners are referenced, not owned: each one unregisters before it is
// destroyed (listener components do so when disabled, which the engine
// runs before any destruction). Main thread only.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/asset.h"
#include "utilities/event_channels/game_event_listener.h"

namespace Quorvel::EventSystem {

template <class T>
class BaseGameEvent : public engine::Asset {
public:
    void Raise(T item);
    /// Appends `listener` unless it is registered already.
    void RegisterListener(IGameEventListener<T>* listener);
    /// Removes `listener` if it is registered.
    void UnregisterListener(IGameEventListener<T>* listener);

    /// Listeners a raise would tell now.
    std::size_t listenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(eventListeners.begin(), eventListeners.end(), [](auto* l) { return l != nullptr; }));
    }

protected:
    BaseGameEvent() = default;  // only the channel kinds are made

private:
    /// In registration order; nullptr marks one unregistered during a raise,
    /// dropped when the outermost raise ends.
    std::vector<IGameEventListener<T>*> eventListeners;
    int raising = 0;
};

// --- behaviour ------------------------------------------------------------------

template <class T>
void BaseGameEvent<T>::Raise(T item) {
    ++raising;
    // Entries only become nullptr during a raise, so the indices hold; those
    // appended meanwhile lie above the start and wait for the next raise.
    for (std::size_t i = eventListeners.size(); i-- > 0;)
        if (IGameEventListener<T>* listener = eventListeners[i]) listener->OnEventRaised(item);
    if (--raising == 0)
        eventListeners.erase(std::remove(eventListeners.begin(), eventListeners.end(), nullptr),
                             eventListeners.end());
}

template <class T>
void BaseGameEvent<T>::RegisterListener(IGameEventListener<T>* listener) {
    if (!listener) return;
    if (std::find(eventListeners.begin(), eventListeners.end(), listener) != eventListeners.end()) return;
    eventListeners.push_back(listener);
}

template <class T>
void BaseGameEvent<T>::UnregisterListener(IGameEventListener<T>* listener) {
    if (!listener) return;
    auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (it == eventListeners.end()) return;
    if (raising > 0)
        *it = nullptr;
    else
        eventListeners.erase(it);
}

}  // namespace Quorvel::EventSystem
