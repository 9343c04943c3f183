/*
 * Runs callbacks once per frame by giving each one a scene object whose hook calls back into its
 * updater. Create registers the updater in the list and in the hook, Update runs the callback, and
 * each way of stopping ends in DestroySelf, which undoes both. The static operations first make
 * sure of a holder, so even a stop call can create one.
 */
#include "utilities/updaters_and_timers/updater_service.h"

#include <algorithm>

#include "platform/core/object.h"
#include "utilities/updaters_and_timers/function_fixed_updator.h"
#include "utilities/updaters_and_timers/function_updater.h"

namespace Quorvel {

template <class Service>
void UpdaterService<Service>::InitIfNeeded() {
    if (holderObject) return;
    // The old entries went with their scene; their hosts are gone already.
    updaterList.clear();
    holderObject = engine::GameObject::Create(Service::kHolderName);
}

template <class Service>
typename UpdaterService<Service>::Handle UpdaterService<Service>::Create(std::function<bool()> updateFunc,
                                                                         std::string functionName, bool active,
                                                                         bool stopAllWithSameName) {
    InitIfNeeded();
    // Runs before the new updater joins the list, so it can't stop itself, and before functionName
    // is moved from below.
    if (stopAllWithSameName) StopAllUpdatersWithName(functionName);

    engine::GameObject* host =
        engine::GameObject::Create(Service::kHostPrefix + functionName, &holderObject->transform());
    auto* hook = host->AddComponent<UpdateHook>();

    Handle updater(new Service());
    updater->hostObject = host;
    updater->updateFunc = std::move(updateFunc);
    updater->functionName = std::move(functionName);
    updater->active = active;
    hook->OnUpdate = [updater] { updater->Update(); };
    updaterList.push_back(updater);
    return updater;
}

template <class Service>
void UpdaterService<Service>::Update() {
    // While paused, the hook still calls in each frame, but the callback is skipped and keeps its
    // state for Resume.
    if (stopped || !active || !updateFunc) return;
    if (updateFunc()) DestroySelf();
}

template <class Service>
void UpdaterService<Service>::DestroySelf() {
    InitIfNeeded();
    auto it = std::find_if(updaterList.begin(), updaterList.end(),
                           [this](const Handle& entry) { return entry.get() == this; });
    if (it != updaterList.end()) updaterList.erase(it);
    // A callback may call DestroySelf and then return true; the second call ends here, so the host
    // is destroyed only once.
    if (stopped) return;
    stopped = true;
    engine::Object::Destroy(hostObject.Get());
}

template <class Service>
void UpdaterService<Service>::DestroyUpdater(const Handle& funcUpdater) {
    InitIfNeeded();
    if (funcUpdater) funcUpdater->DestroySelf();
}

template <class Service>
void UpdaterService<Service>::StopUpdaterWithName(std::string_view functionName) {
    InitIfNeeded();
    for (const Handle& updater : updaterList) {
        if (updater->functionName == functionName) {
            Handle keep = updater;  // the list lets go of it while it stops
            keep->DestroySelf();
            // The erase has invalidated the loop's iterators, so the loop must not go on.
            return;
        }
    }
}

template <class Service>
void UpdaterService<Service>::StopAllUpdatersWithName(std::string_view functionName) {
    InitIfNeeded();
    // DestroySelf takes the entry out, so the next one moves into place.
    for (std::size_t i = 0; i < updaterList.size();) {
        // With a, b, a and the name a: index 0 is erased, b moves to 0 and is passed, then the
        // last a goes at index 1.
        if (updaterList[i]->functionName != functionName) {
            ++i;
            continue;
        }
        Handle keep = updaterList[i];
        keep->DestroySelf();
    }
}

// The member bodies are visible only here, so a new service needs its own line to link.
template class UpdaterService<Updator::FunctionUpdater>;
template class UpdaterService<FixedUpdator::FunctionFixedUpdator>;

}  // namespace Quorvel
