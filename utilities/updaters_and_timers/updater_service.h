#pragma once
// The behaviour shared by FunctionUpdater and FunctionFixedUpdator: a
// class-wide list of running updaters, one holder scene object and one host
// object (with an UpdaterHook) per updater. `Service` is the derived class;
// it names its holder (kHolderName) and the prefix of its hosts
// (kHostPrefix), and owns its own list.
//
// Lifetime: the list and the host's hook share each updater; a caller may
// keep the returned handle to stop it later and owns nothing through it.
// A scene load destroys the holder and the hosts: running updaters stop
// without a last call, and the next operation starts an empty list.
// An engine must be running for every operation. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "utilities/updaters_and_timers/updater_hook.h"

namespace Quorvel {

/// A callback without result: run every frame until stopped.
template <class F>
concept UpdaterAction = std::is_void_v<std::invoke_result_t<F&>>;

template <class Service>
class UpdaterService {
public:
    using Handle = std::shared_ptr<Service>;
    using UpdateHook = UpdaterHook<Service>;

    /// Runs `action` every frame until the updater is stopped.
    template <UpdaterAction F>
    static Handle Create(F action, std::string functionName = {}) {
        std::function<bool()> step;
        if (!IsEmpty(action)) step = [action = std::move(action)]() mutable {
            action();
            return false;  // never finished
        };
        return Create(std::move(step), std::move(functionName));
    }
    /// Runs `updateFunc` every frame until it answers true (finished) or the
    /// updater is stopped. With `stopAllWithSameName` the namesakes stop first.
    static Handle Create(std::function<bool()> updateFunc, std::string functionName = {}, bool active = true,
                         bool stopAllWithSameName = false);

    /// Does nothing for nullptr.
    static void DestroyUpdater(const Handle& funcUpdater);
    /// Stops the oldest running updater named `functionName`.
    static void StopUpdaterWithName(std::string_view functionName);
    static void StopAllUpdatersWithName(std::string_view functionName);

    void Pause() { active = false; }
    void Resume() { active = true; }
    /// Stops this updater: out of the list at once, its callback never runs
    /// again, its host goes at the end of the frame.
    void DestroySelf();

    const std::string& name() const { return functionName; }
    bool isActive() const { return active; }
    bool isStopped() const { return stopped; }
    /// nullptr once the host is gone.
    engine::GameObject* host() const { return hostObject.Get(); }

    /// The running updaters in creation order, as the last operation left them.
    static const std::vector<Handle>& Updaters() { return updaterList; }
    /// nullptr when no holder exists (never made, or gone with its scene).
    static engine::GameObject* Holder() { return holderObject.Get(); }

protected:
    UpdaterService() = default;

private:
    /// An empty std::function or a null function pointer.
    template <class F>
    static bool IsEmpty(const F& action) {
        if constexpr (std::is_pointer_v<F> || std::is_same_v<F, std::function<void()>>)
            return !action;
        else
            return false;
    }
    /// Makes a holder and an empty list when the holder is missing.
    static void InitIfNeeded();
    /// The per-frame step, called by the host's hook.
    void Update();

    static inline std::vector<Handle> updaterList;
    static inline engine::Ref<engine::GameObject> holderObject;

    engine::Ref<engine::GameObject> hostObject;
    std::string functionName;
    bool active = true;
    std::function<bool()> updateFunc;
    bool stopped = false;
};

}  // namespace Quorvel
