#pragma once
// Transforms whose world placement or object layer changed since their reader
// last took them, so that a reader (the physics world, for its static
// colliders) need not compare every transform it cares about each step.
// Only watched transforms are listed; the others cost one test per change.
//
// A watched transform is listed once when it or an ancestor moves, turns,
// scales or changes parent, and when its object's layer changes. It leaves
// the list when the list is taken, when its last watch ends, or when it is
// destroyed. There is one list per run and one reader at a time.
#include <vector>

namespace engine {

class GameObject;
class Transform;

class ChangedTransforms {
public:
    /// Watches are counted; a transform watched while dirty is listed at once.
    static void Watch(Transform& transform);
    static void Unwatch(Transform& transform);
    /// Moves the list into `out` (emptied first; storage is swapped, not
    /// allocated) and starts an empty one. The world values of what is
    /// handed over are brought up to date, so its next change lists it again.
    static void Take(std::vector<Transform*>& out);

private:
    friend class Transform;
    friend class GameObject;
    static void Note(Transform& transform);
    static void Forget(Transform& transform);
};

}  // namespace engine
