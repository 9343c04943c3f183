#pragma once
// A multicast callback of a UI control (a button's click, a toggle's new
// value). Stored listeners (persistent calls, set in the scene) run first,
// then the listeners added in code, in the order they were added.
//
// Safe against changes while it runs: a listener added during Invoke is not
// called until the next Invoke; a listener removed during Invoke is not
// called after that (and one that removes itself finishes safely).
#include <functional>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/ui/persistent_call.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener; never 0.
    int AddListener(Listener listener) {
        const int id = nextId++;
        (depth > 0 ? added : entries).push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        if (id == 0) return;
        for (auto it = added.begin(); it != added.end(); ++it) {
            if (it->id == id) {
                added.erase(it);
                return;
            }
        }
        for (auto& entry : entries) {
            if (entry.id == id) {
                entry.id = 0;  // erased once no Invoke runs
                break;
            }
        }
        if (depth == 0) Settle();
    }
    void RemoveAllListeners() {
        added.clear();
        for (auto& entry : entries) entry.id = 0;
        if (depth == 0) Settle();
    }
    /// Listeners added in code (persistent calls not counted).
    int listenerCount() const {
        int count = static_cast<int>(added.size());
        for (auto& entry : entries) count += entry.id != 0;
        return count;
    }

    void Invoke(Args... args) {
        for (std::size_t i = 0; i < persistentCalls.size(); ++i) persistentCalls[i].Invoke();
        ++depth;
        // Entries do not move while depth > 0: additions wait in `added`.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (entries[i].id != 0) entries[i].callback(args...);
        if (--depth == 0) Settle();
    }

    /// The listeners stored with the scene.
    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        int id;
        Listener callback;
    };
    void Settle() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].id != 0) {
                if (kept != i) entries[kept] = std::move(entries[i]);
                ++kept;
            }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
        for (auto& entry : added) entries.push_back(std::move(entry));
        added.clear();
    }

    std::vector<Entry> entries;
    std::vector<Entry> added;  // during Invoke
    int nextId = 1;
    int depth = 0;
};

/// In data files an event is the array of its persistent calls.
template <class... Args>
struct Codec<UIEvent<Args...>> {
    using Calls = std::vector<PersistentCall>;
    static void Read(UIEvent<Args...>& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        Codec<Calls>::Read(field.persistentCalls, value, context, pointer);
    }
    static nlohmann::json Write(const UIEvent<Args...>& field, WriteContext& context) {
        return Codec<Calls>::Write(field.persistentCalls, context);
    }
    static void Copy(const UIEvent<Args...>& source, UIEvent<Args...>& target, CopyContext& context) {
        Codec<Calls>::Copy(source.persistentCalls, target.persistentCalls, context);
    }
};

}  // namespace engine
