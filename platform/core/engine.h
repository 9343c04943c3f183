#pragma once
// The engine: open scenes, the lifecycle calls, time, routines, delayed calls
// and the end-of-frame destruction. One engine runs at a time; the static
// facades (Time, SceneManager, Resources, ...) talk to the current one.
//
// Order of one frame (Frame):
//   1. input (FrameSystem::Input)
//   2. first-frame hooks (Start) of components not yet started
//   3. physics steps from the accumulator, each: FixedUpdate hooks, then
//      FrameSystem::PhysicsStep (world step and contact callbacks)
//   4. frame hooks (Update)
//   5. routines, then delayed calls
//   6. FrameSystem::Animate (tweens, animators)
//   7. late hooks (LateUpdate)
//   8. FrameSystem::Render
//   9. end-of-frame destruction
//  10. scene activation (pending loads)
// Only started components get physics-step, frame and late hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManagerState;

/// An engine service that joins the frame at its fixed places.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Input() {}
    virtual void PhysicsStep(float) {}
    virtual void Animate(float) {}
    virtual void Render() {}
    /// Before the objects of `scene` are destroyed.
    virtual void SceneUnloading(Scene&) {}
};

struct EngineConfig {
    std::string assetsRoot = "assets";
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, nullptr when none.
    static Engine* Current();

    /// Runs one whole frame that follows `seconds` of time.
    void Frame(double seconds);

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    TimeState& time() { return timeState; }
    AssetDatabase& assets() { return assetDatabase; }
    SceneManagerState& scenes() { return *sceneState; }

    // Open scenes. The active scene takes new objects.
    Scene* activeScene() const;
    /// The active scene, made ("Untitled") when no scene is open.
    Scene& EnsureActiveScene();
    void SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& openScenes() const { return sceneList; }
    /// A new, empty open scene; it becomes active when none is.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    /// Opens a scene holding the unborn `roots` and makes it active; nothing
    /// wakes yet (see Wake).
    Scene& OpenScene(std::string name, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots);
    /// Destroys every object of the scene at once (disable hooks of all
    /// components first, then destruction hooks), empties the class-wide
    /// state (class_wide.h) and closes it.
    void CloseScene(Scene& scene);

    // Called by scene objects and components.
    /// Gives an unborn tree to `scene` as a root, or under `parent`, and
    /// wakes what is active: creation hooks in priority order, then
    /// hierarchy order, each followed by its enable hook.
    void Adopt(std::unique_ptr<GameObject> root, Scene& scene);
    void Adopt(std::unique_ptr<GameObject> child, GameObject& parent);
    void Wake(const std::vector<GameObject*>& roots);
    void ActivationChanged(GameObject& object, bool nowActive);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    void QueueDestroy(Object& object, float delay);

    RoutineHandle StartRoutine(Component& owner, Routine routine, std::string name);
    void StopRoutine(Component& owner, std::string_view name);
    void StopRoutine(Component& owner, const RoutineHandle& handle);
    void StopAllRoutines(const Component& owner);
    void Invoke(Component& owner, std::string_view name, float delay);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    /// Components that get frame hooks, for measuring and tests.
    std::size_t liveComponentCount() const;

private:
    void MergeNewComponents();
    void RunStarts();
    template <class Hook>
    void ForEachRunning(Hook hook);
    void StepRoutines();
    void RunInvokes();
    void ProcessDestroyQueue();
    /// Marks the tree's objects as going and lists their components that are
    /// not on their way out already, in hierarchy order.
    static void CollectDoomed(GameObject& root, std::vector<Component*>& out);
    void TearDown(std::span<Component* const> components);
    void DestroyTree(GameObject& root);
    void DestroyComponentNow(Component& component);
    void ForgetComponents();

    struct RoutineEntry {
        Ref<Component> owner;
        const Component* ownerAddress;
        Routine::Handle handle;
        std::string name;
        std::uint64_t id;
        bool stopped = false;
        bool running = false;
        std::int64_t firstStepFrame = 0;  // a routine started inside a frame waits for the next one
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerAddress;
        std::string name;
        double at;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::uint32_t slot;
        std::uint32_t generation;
        double at;
    };

    EngineConfig config;
    TimeState timeState;
    AssetDatabase assetDatabase;
    std::unique_ptr<SceneManagerState> sceneState;
    std::vector<std::unique_ptr<Scene>> sceneList;
    Scene* active = nullptr;
    std::vector<FrameSystem*> systems;

    std::vector<Component*> running;       // sorted by (priority, sequence)
    std::vector<Component*> newComponents;  // woken since the last merge
    std::vector<Ref<Component>> startQueue;
    std::uint64_t nextSequence = 1;
    bool inFrame = false;

    std::vector<RoutineEntry> routines;
    std::uint64_t nextRoutineId = 1;
    std::vector<InvokeEntry> invokes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> destroyQueue;  // slot, generation
    std::vector<DelayedDestroy> delayedDestroys;
};

}  // namespace engine
