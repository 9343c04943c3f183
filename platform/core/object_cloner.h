#pragma once
// Template copying. A copy has the same objects, components and stored field
// values; references that point inside the copied tree point at the copy's
// own parts, all others stay as they were.
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace engine {

class GameObject;
class Transform;

/// An unborn copy of `original` and everything under it.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

/// A copy placed in the active scene (or under `parent`) and woken.
/// Without a parent the copy keeps the original's world placement; under a
/// parent it takes the original's local values relative to that parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Copies the object of `component` and answers the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject& source = component.gameObject();
    int index = 0;
    for (auto& c : source.components()) {
        if (c.get() == &component) break;
        ++index;
    }
    GameObject* copy = Instantiate(source, parent);
    return copy ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

}  // namespace engine
