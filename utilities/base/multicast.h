#pragma once
// The callback lists that carry every event of the game.
//
// Multicast<Args...>: subscribe, unsubscribe, raise in subscription order.
// - A raise calls the subscriptions present when it began; one added during
//   the raise waits for the next raise, one removed during the raise is not
//   called after its removal.
// - A subscriber may raise the same list again: the inner raise runs whole
//   inside the outer one, which then goes on where it was.
// - A subscription made with its component holds it weakly: once the
//   component is destroyed its callback is skipped and dropped.
// - Raising allocates nothing; subscribing does.
// - Main thread only. The list must outlive every raise of it.
//
// Event<Owner, Args...>: the same list where only `Owner` may raise and
// clear; everyone else may only subscribe and unsubscribe.
//
// A class-wide (static) list is declared as engine::ClassWide<Event<...>> or
// engine::ClassWide<Multicast<...>> (platform/core/class_wide.h): the engine
// empties it when a scene closes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;
    /// Names one subscription; 0 is never handed out.
    using Id = std::uint64_t;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    /// A subscription that lives until it is unsubscribed or the list is cleared.
    Id Subscribe(Callback callback) { return Add(nullptr, std::move(callback)); }

    /// A subscription that also ends when `subscriber` is destroyed.
    Id Subscribe(engine::Component& subscriber, Callback callback) { return Add(&subscriber, std::move(callback)); }

    /// `method` of `subscriber`, ending when `subscriber` is destroyed.
    template <class T, class C>
    Id Subscribe(T& subscriber, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<C, T>,
                      "the subscriber is a component that has the method");
        C* target = &subscriber;
        return Add(&subscriber, [target, method](Args... args) { (target->*method)(args...); });
    }

    void Unsubscribe(Id id) {
        for (auto& entry : entries)
            if (entry->id == id) Remove(*entry);
        Prune();
    }

    /// Every subscription made with `subscriber`.
    void Unsubscribe(const engine::Component& subscriber) {
        for (auto& entry : entries)
            if (entry->held && entry->subscriber == &subscriber) Remove(*entry);
        Prune();
    }

    void Clear() {
        for (auto& entry : entries) Remove(*entry);
        Prune();
    }

    void Raise(Args... args) {
        const std::size_t count = entries.size();
        ++raising;
        for (std::size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so a callback that subscribes (and
            // grows the vector) never moves the callback being called.
            Entry& entry = *entries[i];
            if (entry.removed) continue;
            if (entry.held && !entry.subscriber) {
                Remove(entry);
                continue;
            }
            entry.callback(args...);
        }
        --raising;
        if (dirty) Prune();
    }

    /// Subscriptions that a raise would call now.
    std::size_t size() const {
        std::size_t live = 0;
        for (auto& entry : entries)
            if (IsLive(*entry)) ++live;
        return live;
    }
    bool empty() const {
        for (auto& entry : entries)
            if (IsLive(*entry)) return false;
        return true;
    }

private:
    struct Entry {
        Id id;
        bool held;  // made with a subscriber component
        engine::Ref<engine::Component> subscriber;
        Callback callback;
        bool removed = false;
    };

    static bool IsLive(const Entry& entry) { return !entry.removed && (!entry.held || entry.subscriber); }

    void Remove(Entry& entry) {
        entry.removed = true;
        dirty = true;
    }

    Id Add(engine::Component* subscriber, Callback callback) {
        dirty = true;  // also sweeps out subscribers destroyed since the last raise
        Prune();
        Id id = nextId++;
        entries.push_back(std::unique_ptr<Entry>(
            new Entry{id, subscriber != nullptr, engine::Ref<engine::Component>(subscriber), std::move(callback)}));
        return id;
    }

    /// Drops removed and orphaned entries, never while a raise walks the list.
    void Prune() {
        if (raising > 0) return;
        dirty = false;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const std::unique_ptr<Entry>& entry) { return !IsLive(*entry); }),
                      entries.end());
    }

    std::vector<std::unique_ptr<Entry>> entries;
    Id nextId = 1;
    int raising = 0;     // depth of nested raises
    bool dirty = false;  // entries may wait to be dropped
};

template <class... Args>
void EmptyClassWide(Multicast<Args...>& list) {
    list.Clear();
}
template <class... Args>
bool IsClassWideEmpty(const Multicast<Args...>& list) {
    return list.empty();
}

template <class Owner, class... Args>
class Event {
public:
    using Id = typename Multicast<Args...>::Id;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Subscribe(typename Multicast<Args...>::Callback callback) { return list.Subscribe(std::move(callback)); }
    Id Subscribe(engine::Component& subscriber, typename Multicast<Args...>::Callback callback) {
        return list.Subscribe(subscriber, std::move(callback));
    }
    template <class T, class C>
    Id Subscribe(T& subscriber, void (C::*method)(Args...)) {
        return list.Subscribe(subscriber, method);
    }
    void Unsubscribe(Id id) { list.Unsubscribe(id); }
    void Unsubscribe(const engine::Component& subscriber) { list.Unsubscribe(subscriber); }
    std::size_t size() const { return list.size(); }
    bool empty() const { return list.empty(); }

private:
    friend Owner;
    friend void EmptyClassWide(Event& event) { event.Clear(); }
    void Raise(Args... args) { list.Raise(args...); }
    void Clear() { list.Clear(); }

    Multicast<Args...> list;
};

template <class Owner, class... Args>
bool IsClassWideEmpty(const Event<Owner, Args...>& event) {
    return event.empty();
}
