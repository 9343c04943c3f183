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
// Listeners are referenced, not owned. Listener components unregister when
// disabled; one that is destroyed without doing so is held weakly, so it is
// skipped and dropped rather than told through a dangling pointer (the
// channel outlives every scene). Any other listener unregisters before it is
// destroyed. Main thread only.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/ref.h"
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
        return static_cast<std::size_t>(std::count_if(eventListeners.begin(), eventListeners.end(), IsLive));
    }

protected:
    BaseGameEvent() = default;  // only the channel kinds are made

private:
    struct Entry {
        /// nullptr marks one unregistered during a raise.
        IGameEventListener<T>* listener;
        /// Set for listeners that are engine objects: unset once destroyed.
        engine::Ref<engine::Object> object;
        bool isObject;
    };
    static bool IsLive(const Entry& entry) { return entry.listener && (!entry.isObject || entry.object); }
    void Prune() {
        eventListeners.erase(std::remove_if(eventListeners.begin(), eventListeners.end(),
                                            [](const Entry& entry) { return !IsLive(entry); }),
                             eventListeners.end());
    }
    bool IsRegistered(const IGameEventListener<T>* listener) const {
        return std::any_of(eventListeners.begin(), eventListeners.end(),
                           [listener](const Entry& entry) { return entry.listener == listener && IsLive(entry); });
    }

    /// In registration order; dead entries are dropped when no raise runs.
    std::vector<Entry> eventListeners;
    int raising = 0;
};

// --- behaviour ------------------------------------------------------------------

template <class T>
void BaseGameEvent<T>::Raise(T item) {
    ++raising;
    // Entries are only marked during a raise, never removed, so the indices
    // hold; those appended meanwhile lie above the start and wait for the
    // next raise. The entry is read afresh: an append may have moved it.
    for (std::size_t i = eventListeners.size(); i-- > 0;)
        if (IsLive(eventListeners[i])) eventListeners[i].listener->OnEventRaised(item);
    if (--raising == 0) Prune();
}

template <class T>
void BaseGameEvent<T>::RegisterListener(IGameEventListener<T>* listener) {
    if (!listener) return;
    // Live entries only: a dead one may hold the address a new listener now has.
    if (IsRegistered(listener)) return;
    auto* object = dynamic_cast<engine::Object*>(listener);
    eventListeners.push_back({listener, engine::Ref<engine::Object>(object), object != nullptr});
}

template <class T>
void BaseGameEvent<T>::UnregisterListener(IGameEventListener<T>* listener) {
    if (!listener) return;
    for (Entry& entry : eventListeners)
        if (entry.listener == listener) entry.listener = nullptr;
    if (raising == 0) Prune();
}

}  // namespace Quorvel::EventSystem
