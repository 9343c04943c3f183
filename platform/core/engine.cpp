/*
 * Drives scene objects through their life: waking, starting, per-frame hooks, disabling and
 * destruction. A woken component enters newComponents and, once its enable hook has run,
 * startQueue; the next frame merges it into the sorted running list that the frame hooks walk.
 * Routines, delayed calls and destructions sit in queues of their own, and Frame works through
 * each at a fixed point. Game code can add to these queues from inside a hook, so the loops fix
 * their count beforehand, swap the queue out or mark entries and sweep them later. The flags
 * awoken, enableHooked, queuedForStart, started and dying on each component decide which hook may
 * still run.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/class_wide.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scratch_lists.h"
#include "platform/core/type_registry.h"

namespace engine {

// Contents
//   [engine]      construction, frame
//   [scenes]      open scenes, adopting and waking trees
//   [lifecycle]   activation, enable flags, start queue
//   [destruction] end-of-frame destruction, closing scenes
//   [routines]    routines and delayed calls

namespace {
Engine* current = nullptr;
// Tolerance in seconds for sums of floating-point times. With a fixed step of 0.02, an accumulator
// of 0.0199999995 still counts as a full step instead of slipping to the next frame.
constexpr double kTimeSlack = 1e-6;

// Frame hooks run by type priority, then in the order components woke.
bool RunsBefore(const Component* a, const Component* b) {
    // Lower priority values run first: priority 0 with sequence 9 comes before priority 5 with
    // sequence 2. Sequences are unique, so the order has no ties between different woken
    // components.
    return a->priority() != b->priority() ? a->priority() < b->priority() : a->sequence() < b->sequence();
}
}  // namespace

// --- [engine] ----------------------------------------------------------------

Engine::Engine(EngineConfig engineConfig)
    : config(std::move(engineConfig)), assetDatabase(config.assetsRoot) {
    assert(!current && "one engine at a time");
    // Set before SceneManagerState is built, so Current() already returns this engine while that
    // constructor runs.
    current = this;
    sceneState = std::make_unique<SceneManagerState>(*this);
}

// Scenes close first, while current, the routine list and the scene state still exist, because
// closing runs disable and destruction hooks that may use them. CloseScene also calls every
// registered system, so a system that dies earlier must be removed first. Coroutine frames still
// held after that are destroyed by hand, as the entries hold bare handles.
Engine::~Engine() {
    while (!sceneList.empty()) CloseScene(*sceneList.back());
    for (auto& entry : routines)
        if (entry.handle) entry.handle.destroy();
    routines.clear();
    sceneState.reset();
    current = nullptr;
}

Engine* Engine::Current() { return current; }

// The engine keeps the bare pointer and does not own the system. Systems are called in the order
// they were added. Frame iterates over this vector directly, so add or remove systems outside
// those calls.
void Engine::AddSystem(FrameSystem* system) { systems.push_back(system); }

void Engine::RemoveSystem(FrameSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

// Components woken during a frame wait in newComponents until the next frame's merge. One woken in
// Input can still get Start in this frame, but its first Update comes in the next.
void Engine::Frame(double seconds) {
    inFrame = true;
    timeState.BeginFrame(seconds);
    MergeNewComponents();
    for (FrameSystem* system : systems) system->Input();
    RunStarts();

    timeState.fixedAccumulator += timeState.delta;
    // Runs as many whole steps as fit and carries the rest over. With a delta of 0.05 and a step
    // of 0.02 it runs twice and leaves 0.01 for the next frame.
    while (timeState.fixedAccumulator + kTimeSlack >= timeState.fixedDelta) {
        timeState.fixedAccumulator -= timeState.fixedDelta;
        timeState.fixedTime += timeState.fixedDelta;
        timeState.inFixedStep = true;
        ForEachRunning([](Component& c) { c.FixedUpdate(); });
        for (FrameSystem* system : systems) system->PhysicsStep(static_cast<float>(timeState.fixedDelta));
        timeState.inFixedStep = false;
    }
    // The slack lets a step run slightly early, which leaves a tiny negative remainder; it is
    // dropped here.
    if (timeState.fixedAccumulator < 0) timeState.fixedAccumulator = 0;

    ForEachRunning([](Component& c) { c.Update(); });
    StepRoutines();
    RunInvokes();
    for (FrameSystem* system : systems) system->Animate(static_cast<float>(timeState.delta));
    ForEachRunning([](Component& c) { c.LateUpdate(); });
    for (FrameSystem* system : systems) system->Render();
    ProcessDestroyQueue();
    sceneState->Activate();
    ++timeState.frameCount;
    inFrame = false;
}

template <class Hook>
void Engine::ForEachRunning(Hook hook) {
    // The list only changes between frames (merge) and at destruction, so
    // indices stay valid while hooks run.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = running[i];
        // Checked at each component's turn, so one that an earlier hook disabled, deactivated or
        // marked as dying is skipped within the same pass.
        if (c->started && c->isEnabled && !c->dying && c->owner->hierarchyActive) hook(*c);
    }
}

// Counts every woken component that has not been torn down, including disabled ones and ones not
// yet started.
std::size_t Engine::liveComponentCount() const { return running.size() + newComponents.size(); }

// --- [scenes] ----------------------------------------------------------------

Scene* Engine::activeScene() const { return active; }

// Passing nullptr is allowed; EnsureActiveScene then creates a new scene even if others are open.
void Engine::SetActiveScene(Scene* scene) { active = scene; }

Scene& Engine::EnsureActiveScene() { return active ? *active : CreateScene("Untitled"); }

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    sceneList.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    // Scenes are held by unique_ptr, so this reference stays valid when sceneList grows.
    Scene& scene = *sceneList.back();
    if (!active) active = &scene;
    return scene;
}

Scene& Engine::OpenScene(std::string name, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots) {
    Scene& scene = CreateScene(std::move(name), buildIndex);
    active = &scene;
    for (auto& root : roots) {
        root->parentObject = nullptr;
        root->RefreshHierarchyActive(true);  // unborn still: flags only
        // Wake skips components whose object has no scene, so the scene has to be set on the whole
        // tree before anyone calls it.
        root->SetSceneRecursive(&scene);
        scene.rootObjects.push_back(std::move(root));
    }
    return scene;
}

void Engine::Adopt(std::unique_ptr<GameObject> root, Scene& scene) {
    GameObject* raw = root.get();
    raw->parentObject = nullptr;
    scene.rootObjects.push_back(std::move(root));
    raw->RefreshHierarchyActive(true);  // unborn still: flags only
    raw->SetSceneRecursive(&scene);
    Wake({raw});
}

void Engine::Adopt(std::unique_ptr<GameObject> child, GameObject& parent) {
    GameObject* raw = child.get();
    raw->parentObject = &parent;
    parent.childObjects.push_back(std::move(child));
    raw->RefreshHierarchyActive(parent.hierarchyActive);
    raw->SetSceneRecursive(parent.owningScene);
    // A parent without a scene belongs to an unborn tree. The child then stays asleep with it
    // until the tree is given to a scene.
    if (parent.owningScene) Wake({raw});
}

namespace {
// Walks depth first, parents before children, and cuts off inactive branches. It also picks up
// components that are already awake; Wake filters those out.
void CollectSleeping(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components()) out.push_back(component.get());
    for (auto& child : object.children()) CollectSleeping(*child, out);
}
}  // namespace

void Engine::Wake(const std::vector<GameObject*>& roots) {
    std::vector<Component*> sleeping;
    for (GameObject* root : roots) CollectSleeping(*root, sleeping);
    // The stable sort keeps hierarchy order among equal priorities. A child's component with
    // priority -5 wakes before its parent's component with priority 0.
    std::stable_sort(sleeping.begin(), sleeping.end(),
                     [](const Component* a, const Component* b) { return a->priority() < b->priority(); });
    for (Component* c : sleeping) {
        // Checked again for each component, because the Awake or OnEnable of an earlier one may
        // have woken it, deactivated its object or doomed it.
        if (c->awoken || c->dying || !c->owner->hierarchyActive || !c->owner->owningScene) continue;
        // Set before Awake runs, so that an activation change made inside the hook cannot wake the
        // component a second time.
        c->awoken = true;
        c->wakeSequence = nextSequence++;
        newComponents.push_back(c);
        c->Awake();
        // Awake may have disabled the component, or toggled it so that ComponentEnabledChanged has
        // already run OnEnable. The enableHooked test keeps the hook from running twice.
        if (c->isEnabled && c->owner->hierarchyActive && !c->dying && !c->enableHooked) {
            c->enableHooked = true;
            c->OnEnable();
            if (!c->started && !c->queuedForStart) {
                c->queuedForStart = true;
                startQueue.push_back(c);
            }
        }
    }
}

// --- [lifecycle] ---------------------------------------------------------------

void Engine::ActivationChanged(GameObject& object, bool nowActive) {
    if (object.hierarchyActive != nowActive) return;  // changed back by an earlier hook
    // The hooks may add components: walk a copy, reused so that switching
    // pooled objects on and off allocates nothing.
    static ScratchLists<Component*> scratch;
    // Nothing here clears the list, so the lease must hand it out empty.
    auto lease = scratch.Take();
    std::vector<Component*>& components = *lease;
    for (auto& component : object.componentList) components.push_back(component.get());
    if (nowActive) {
        for (Component* c : components) {
            // An earlier hook may have switched the object off again. The remaining components are
            // then skipped, as the nested call has already dealt with the disable side.
            if (c->dying || !object.hierarchyActive) continue;
            if (!c->awoken) {
                c->awoken = true;
                c->wakeSequence = nextSequence++;
                newComponents.push_back(c);
                c->Awake();
            }
            ComponentEnabledChanged(*c);
        }
    } else {
        for (Component* c : components) {
            if (c->dying || object.hierarchyActive) continue;
            // Runs even for a disabled component, because routines depend on the object being
            // active and not on the component's own enable flag. Disabling only the component
            // leaves its routines running.
            StopAllRoutines(*c);
            if (c->enableHooked) {
                c->enableHooked = false;
                c->OnDisable();
            }
        }
    }
}

// On an inactive object the component stays asleep; ActivationChanged wakes it when the object is
// switched on.
void Engine::ComponentAttached(Component& component) {
    if (!component.owner->hierarchyActive || component.awoken) return;
    component.awoken = true;
    component.wakeSequence = nextSequence++;
    newComponents.push_back(&component);
    component.Awake();
    ComponentEnabledChanged(component);
}

// Brings the hooks in line with the current flags. enableHooked records whether OnEnable is still
// waiting for its OnDisable, so repeated calls without a real change do nothing.
void Engine::ComponentEnabledChanged(Component& c) {
    if (!c.awoken || c.dying) return;
    bool shouldRun = c.isEnabled && c.owner->hierarchyActive;
    if (shouldRun && !c.enableHooked) {
        c.enableHooked = true;
        c.OnEnable();
        // If OnEnable disabled the component again, it is still queued here, and RunStarts drops
        // it. The queuedForStart flag keeps a component that is toggled several times before its
        // start from being queued twice.
        if (!c.started && !c.queuedForStart) {
            c.queuedForStart = true;
            startQueue.push_back(&c);
        }
    } else if (!shouldRun && c.enableHooked) {
        c.enableHooked = false;
        c.OnDisable();
    }
}

void Engine::MergeNewComponents() {
    if (newComponents.empty()) return;
    newComponents.erase(std::remove_if(newComponents.begin(), newComponents.end(),
                                       [](const Component* c) { return c->dying; }),
                        newComponents.end());
    auto order = RunsBefore;
    std::stable_sort(newComponents.begin(), newComponents.end(), order);
    // Kept as an index because the insert may reallocate and invalidate iterators. Both halves are
    // sorted by then, so a merge is enough: running priorities 0, 10 and a new 5 become 0, 5, 10.
    std::size_t middle = running.size();
    running.insert(running.end(), newComponents.begin(), newComponents.end());
    std::inplace_merge(running.begin(), running.begin() + static_cast<std::ptrdiff_t>(middle), running.end(), order);
    newComponents.clear();
}

void Engine::RunStarts() {
    if (startQueue.empty()) return;
    std::vector<Ref<Component>> batch;
    // Taking the whole queue means that components enabled by a Start hook land in the fresh queue
    // and start in the next frame.
    batch.swap(startQueue);
    std::vector<Component*> due;
    due.reserve(batch.size());
    for (auto& ref : batch)
        if (Component* c = ref.Get()) {
            // Cleared before any Start runs. A component skipped below because it is disabled can
            // therefore be queued again when it is next enabled.
            c->queuedForStart = false;
            due.push_back(c);
        }
    std::stable_sort(due.begin(), due.end(), RunsBefore);
    for (Component* c : due) {
        if (c->started || c->dying || !c->isEnabled || !c->owner->hierarchyActive) continue;
        // Set before Start, so toggling the component inside its own Start does not queue it
        // again.
        c->started = true;
        c->Start();
    }
}

// --- [destruction] -------------------------------------------------------------

void Engine::QueueDestroy(Object& object, float delay) {
    if (delay > 0.0f) {
        // Only slot and generation are kept, so the object may disappear before the time is up. It
        // is not marked as pending yet, and an immediate destroy in the meantime still works.
        delayedDestroys.push_back({object.Slot(), object.Generation(), timeState.scaledTime + delay});
        return;
    }
    if (object.destroyPending) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // A template (unborn root) is not destroyed through the frame.
        if (!go->owningScene) return;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* at = stack.back();
            stack.pop_back();
            // Marking the whole subtree makes a later request for one of its children a no-op,
            // since the root's entry already covers it.
            at->destroyPending = true;
            for (auto& child : at->childObjects) stack.push_back(child.get());
        }
        destroyQueue.emplace_back(go->Slot(), go->Generation());
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        if (!component->owner || !component->owner->owningScene) return;
        component->destroyPending = true;
        destroyQueue.emplace_back(component->Slot(), component->Generation());
    }
}

void Engine::CollectDoomed(GameObject& root, std::vector<Component*>& out) {
    root.destroyPending = true;
    for (auto& component : root.componentList)
        if (!component->dying) out.push_back(component.get());
    for (auto& child : root.childObjects) CollectDoomed(*child, out);
}

// The one way out for components: all are marked first (so no hook of the
// batch can enable or start one of them again), then each stops its routines
// and gets its disable hook, then the woken ones get their destruction hook;
// the frame lists forget them last. The caller deletes them afterwards.
void Engine::TearDown(std::span<Component* const> components) {
    if (components.empty()) return;
    for (Component* c : components) c->dying = true;
    for (Component* c : components) {
        // dying must already be set here: StopAllRoutines cancels delayed calls only for a dying
        // owner.
        StopAllRoutines(*c);
        if (c->enableHooked) {
            c->enableHooked = false;
            c->OnDisable();
        }
    }
    for (Component* c : components)
        if (c->awoken) c->OnDestroy();
    ForgetComponents();
}

void Engine::DestroyTree(GameObject& root) {
    std::vector<Component*> components;
    CollectDoomed(root, components);
    TearDown(components);
    root.DetachFromParent();  // the returned owner deletes the tree here
}

// Erasing the list entry deletes the component, so neither c nor the iterator may be used after
// it, hence the immediate break.
void Engine::DestroyComponentNow(Component& c) {
    if (c.dying) return;
    Component* const only = &c;
    TearDown({&only, 1});
    auto& list = c.owner->componentList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
}

// Removing by the dying flag keeps the order of the rest, so running stays sorted. startQueue
// needs no sweep because its Refs resolve to null once a component is gone.
void Engine::ForgetComponents() {
    auto dying = [](const Component* c) { return c->dying; };
    running.erase(std::remove_if(running.begin(), running.end(), dying), running.end());
    newComponents.erase(std::remove_if(newComponents.begin(), newComponents.end(), dying), newComponents.end());
}

void Engine::ProcessDestroyQueue() {
    if (!delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        // Moves the entries that are due to the back. At scaled time 10, entries for 9.5, 12 and
        // 10 leave 12 in the list and hand 9.5 and 10 to the normal queue.
        auto split = std::stable_partition(delayedDestroys.begin(), delayedDestroys.end(), [this](const DelayedDestroy& d) {
            return d.at > timeState.scaledTime + kTimeSlack;
        });
        due.assign(split, delayedDestroys.end());
        delayedDestroys.erase(split, delayedDestroys.end());
        for (auto& d : due)
            if (Object* object = Object::Resolve(d.slot, d.generation)) QueueDestroy(*object, 0.0f);
    }
    while (!destroyQueue.empty()) {
        // Looked up by slot: a child may have gone with its parent already.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> handles;
        // Destruction hooks may queue further objects. These land in the emptied queue and go in
        // another round of the same frame.
        handles.swap(destroyQueue);
        for (auto& [slot, generation] : handles) {
            Object* object = Object::Resolve(slot, generation);
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyTree(*go);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(*component);
        }
    }
}

// The scene must be in sceneList, because the lookup result is used unchecked. Systems are told
// first, while its objects are still whole.
void Engine::CloseScene(Scene& scene) {
    for (FrameSystem* system : systems) system->SceneUnloading(scene);
    // The whole scene is disabled before anything of it is destroyed.
    std::vector<Component*> components;
    for (auto& root : scene.rootObjects) CollectDoomed(*root, components);
    TearDown(components);
    // Nothing class-wide of this scene reaches the next one.
    ClassWideState::Clear();
    // Looked up only after the hooks have run, since they may open scenes and so move the list's
    // storage.
    auto it = std::find_if(sceneList.begin(), sceneList.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> closing = std::move(*it);
    sceneList.erase(it);
    // The closing scene has already left the list, so the oldest remaining scene takes over. Its
    // objects are deleted last, when active no longer points to it.
    if (active == &scene) active = sceneList.empty() ? nullptr : sceneList.front().get();
    closing.reset();
}

// --- [routines] ----------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner.owner || !owner.owner->hierarchyActive || owner.dying) {
        Log::Error("routine \"" + name + "\" not started: \"" + (owner.owner ? owner.owner->name() : std::string()) +
                   "\" is inactive");
        return {};
    }
    std::uint64_t id = nextRoutineId++;
    routines.push_back({Ref<Component>(&owner), &owner, routine.Release(), std::move(name), id});
    // An index and not a reference: the resumed code may start more routines and reallocate the
    // vector, which is why the entry is looked up again afterwards.
    std::size_t index = routines.size() - 1;
    // StepRoutines skips the entry until frameCount reaches this value. Started while the count is
    // 7 inside a frame, it waits for 8; started between frames, it can be stepped in the very next
    // one.
    routines[index].firstStepFrame = inFrame ? timeState.frameCount + 1 : timeState.frameCount;
    // While this is set, StopMatching only marks the entry as stopped. Destroying a coroutine that
    // is still executing is undefined, so the frame is destroyed after control returns.
    routines[index].running = true;
    Routine::Handle handle = routines[index].handle;
    handle.resume();
    RoutineEntry& entry = routines[index];
    entry.running = false;
    if (handle.done() || entry.stopped) {
        handle.destroy();
        entry.handle = {};
        entry.stopped = true;
    }
    return RoutineHandle(id);
}

namespace {
template <class Entry, class Match>
void StopMatching(std::vector<Entry>& entries, Match match) {
    // Entries are marked and never erased here, so the indices held by StartRoutine and
    // StepRoutines stay valid.
    for (auto& entry : entries) {
        if (entry.stopped || !match(entry)) continue;
        entry.stopped = true;
        if (!entry.running && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}
}  // namespace

void Engine::StopRoutine(Component& owner, std::string_view name) {
    StopMatching(routines, [&](const RoutineEntry& e) { return e.ownerAddress == &owner && e.name == name; });
}

// The owner has to match as well; a handle of another component's routine stops nothing.
void Engine::StopRoutine(Component& owner, const RoutineHandle& handle) {
    StopMatching(routines, [&](const RoutineEntry& e) { return e.ownerAddress == &owner && e.id == handle.id(); });
}

void Engine::StopAllRoutines(const Component& owner) {
    StopMatching(routines, [&](const RoutineEntry& e) { return e.ownerAddress == &owner; });
    // Delayed calls survive deactivation of the object and are cancelled only when the owner is
    // being torn down.
    for (auto& entry : invokes)
        if (entry.ownerAddress == &owner && (owner.dying)) entry.cancelled = true;
}

void Engine::StepRoutines() {
    // Routines started while stepping are appended beyond this count and are left for a later
    // frame.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines[i].stopped || routines[i].firstStepFrame > timeState.frameCount) continue;
        Component* owner = routines[i].owner.Get();
        if (!owner || owner->dying || !owner->owner->hierarchyActive) {
            StopMatching(routines, [&](const RoutineEntry& e) { return e.id == routines[i].id; });
            continue;
        }
        routines[i].running = true;
        Routine::Handle handle = routines[i].handle;
        bool done = Routine::Step(handle, timeState.scaledTime);
        RoutineEntry& entry = routines[i];
        entry.running = false;
        if (done || entry.stopped) {
            handle.destroy();
            entry.handle = {};
            entry.stopped = true;
        }
    }
    // Each way a routine ends clears its handle, so an empty handle marks an entry that can go.
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& e) { return !e.handle; }),
                   routines.end());
}

// The name is checked now, so a wrong one is reported at the call and not when the delay ends. A
// delay of zero runs at the next RunInvokes, which can be in the same frame.
void Engine::Invoke(Component& owner, std::string_view name, float delay) {
    if (!owner.typeInfo || !owner.typeInfo->FindMethod(name)) {
        Log::Error("Invoke: " + (owner.typeInfo ? owner.typeInfo->name : std::string("the component")) +
                   " has no operation \"" + std::string(name) + "\"");
        return;
    }
    invokes.push_back({Ref<Component>(&owner), &owner, std::string(name), timeState.scaledTime + delay});
}

// An empty name cancels all delayed calls of the owner.
void Engine::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& entry : invokes)
        if (entry.ownerAddress == &owner && (name.empty() || entry.name == name)) entry.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, std::string_view name) const {
    for (auto& entry : invokes)
        if (!entry.cancelled && entry.ownerAddress == &owner && entry.name == name) return true;
    return false;
}

// Due calls run in the order they were requested, not by due time, and also when the owner is
// disabled or its object inactive.
void Engine::RunInvokes() {
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].cancelled || invokes[i].at > timeState.scaledTime + kTimeSlack) continue;
        // Marks the entry as used before the call. IsInvoking is then false for it inside the
        // method, and a method that invokes itself again adds a new entry for a later frame.
        invokes[i].cancelled = true;
        Component* owner = invokes[i].owner.Get();
        if (!owner || owner->dying) continue;
        // Copied because the method may call Invoke and reallocate the vector.
        std::string name = invokes[i].name;
        if (const auto* method = owner->typeInfo->FindMethod(name)) (*method)(*owner);
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  invokes.end());
}

}  // namespace engine
