/*
 * Keeps an object's place in the world and in the hierarchy. Local position, rotation and scale
 * are the source; the world values are a cache, marked dirty by every change and recomputed on the
 * next read. World setters convert their input into the parent's space and go through the local
 * setters. Parent and child links live in the game objects, so walking or changing the tree here
 * works on their lists. SetParent moves ownership between those lists, then brings the cache, the
 * scene and the active state into line.
 */
#include "platform/core/transform.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/changed_transforms.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

Transform::~Transform() { ChangedTransforms::Forget(*this); }

// --- local values -----------------------------------------------------------

void Transform::SetLocalPosition(const Vector3& value) {
    localPos = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalized on each write, so repeated small turns do not let rounding errors pile up.
    localRot = value.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScl = value;
    MarkDirty();
}

// A dirty transform always has dirty descendants, so the walk can stop at
// the first one that is dirty already: a watched one among them was listed
// when it became dirty.
void Transform::MarkDirty() {
    if (dirty) return;
    dirty = true;
    if (watchers) ChangedTransforms::Note(*this);
    for (auto& child : owner->childObjects) child->transform().MarkDirty();
}

// Reading the parent through its accessors first refreshes any dirty ancestor, up to the root. A
// clean transform therefore has only clean ancestors, which is the rule that lets MarkDirty stop
// early.
void Transform::Recompute() const {
    Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    if (Transform* up = parent()) {
        world = up->localToWorldMatrix() * local;
        worldRot = (up->rotation() * localRot).normalized();
        // Multiplied per axis, so this is an approximation when a rotated child sits under an
        // unevenly scaled parent; the matrix holds the exact result.
        worldScl = Vector3::Scale(localScl, up->lossyScale());
    } else {
        world = local;
        worldRot = localRot;
        worldScl = localScl;
    }
    dirty = false;
}

// --- world values -----------------------------------------------------------

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty) Recompute();
    return world;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    if (dirty) Recompute();
    return worldRot;
}

Vector3 Transform::lossyScale() const {
    if (dirty) Recompute();
    return worldScl;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

void Transform::SetPosition(const Vector3& worldPosition) {
    Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    Transform* up = parent();
    // Undoes the product in Recompute: world = parent * local, so local = inverse(parent) * world.
    SetLocalRotation(up ? Quaternion::Inverse(up->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The order of the factors is the whole difference between the two spaces.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same amount. At (3,0,0), half
    // a turn about the y axis through (1,0,0) makes the offset (2,0,0) into (-2,0,0), so the
    // object lands at (-1,0,0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// --- hierarchy --------------------------------------------------------------

Transform* Transform::parent() const {
    return owner->parentObject ? &owner->parentObject->transform() : nullptr;
}

Transform& Transform::root() {
    Transform* at = this;
    while (Transform* up = at->parent()) at = up;
    return *at;
}

int Transform::childCount() const { return static_cast<int>(owner->childObjects.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner->childObjects[index]->transform();
}

// Follows names separated by slashes, downwards only. Empty steps are skipped, so "a//b" equals
// "a/b", and an empty path gives this transform. The first child with a matching name is taken
// without going back: if only the second of two children named "a" has a "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = owner;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : at->childObjects) {
            if (child->name() == step) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return &const_cast<GameObject*>(at)->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// A step up from `node` and a step down through this subtree by turns: the
// answer costs the smaller of node's depth and the subtree's size, so a small
// subtree hung under a deep bone is checked at once.
bool Transform::Holds(const Transform& node) const {
    // Stands in for recursion and keeps its memory between calls on a thread. Each entry holds an
    // object and the index of its next child to visit.
    thread_local std::vector<std::pair<const GameObject*, std::size_t>> below;  // object, next child
    below.clear();
    below.emplace_back(owner, 0);
    for (const Transform* up = &node;; up = up->parent()) {
        if (!up) return false;
        // The climb starts at the node itself, so a transform holds itself; this also stops
        // SetParent from putting an object under itself.
        if (up == this) return true;
        while (!below.empty() && below.back().second == below.back().first->childObjects.size()) below.pop_back();
        // The whole subtree has been visited without meeting the node, so there is no need to
        // climb further.
        if (below.empty()) return false;
        const GameObject* child = below.back().first->childObjects[below.back().second++].get();
        if (&child->transform() == &node) return true;
        below.emplace_back(child, 0);
    }
}

// All checks come before the first change, so a refused move leaves everything as it was. An
// object without a scene is unborn, part of a template: it may move into a scene and is woken
// there, but an object of a scene cannot go back under a template.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* newParentObject = newParent ? &newParent->gameObject() : nullptr;
    // Setting the same parent again changes nothing, not even the order among siblings.
    if (newParentObject == owner->parentObject) return;
    if (newParent && Holds(*newParent)) {
        Log::Error("cannot put \"" + owner->name() + "\" under its own descendant \"" + newParentObject->name() + "\"");
        return;
    }
    if (!owner->parentObject && !owner->owningScene) {
        Log::Error("cannot re-parent \"" + owner->name() + "\": it is a template root");
        return;
    }
    Scene* targetScene = newParentObject ? newParentObject->owningScene : owner->owningScene;
    if (!targetScene && !newParentObject) {
        Log::Error("cannot make the unborn \"" + owner->name() + "\" a scene root");
        return;
    }
    if (owner->owningScene && !targetScene) {
        Log::Error("cannot move \"" + owner->name() + "\" of a scene under the template \"" + newParentObject->name() + "\"");
        return;
    }

    // Read before detaching, while the old parent still determines the world values.
    const Vector3 worldPosition = worldPositionStays ? position() : Vector3::zero();
    const Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion::identity();
    const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3::one();
    bool wasBorn = owner->owningScene != nullptr;

    // From here until it is pushed into its new list, this pointer alone owns the object, and with
    // it this transform.
    std::unique_ptr<GameObject> self = owner->DetachFromParent();
    if (newParentObject) {
        owner->parentObject = newParentObject;
        newParentObject->childObjects.push_back(std::move(self));
    } else {
        targetScene->rootObjects.push_back(std::move(self));
    }

    if (worldPositionStays) {
        Transform* up = parent();
        if (up) {
            Vector3 parentScale = up->lossyScale();
            // A parent scale of nearly zero cannot be divided out, so the world value is kept: 6
            // under a scale of 2 becomes 3, under 0 it stays 6.
            auto divide = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            localScl = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                               divide(worldScale.z, parentScale.z));
            localRot = (Quaternion::Inverse(up->rotation()) * worldRotation).normalized();
            localPos = up->InverseTransformPoint(worldPosition);
        } else {
            localScl = worldScale;
            localRot = worldRotation;
            localPos = worldPosition;
        }
    }
    dirty = false;  // force the walk: the whole subtree moved
    MarkDirty();

    bool parentActive = newParentObject ? newParentObject->hierarchyActive : true;
    if (wasBorn) {
        // The scene is set before the active state is refreshed, so hooks that run on a change
        // already see the new scene.
        owner->SetSceneRecursive(targetScene);
        owner->RefreshHierarchyActive(parentActive);
    } else {
        owner->RefreshHierarchyActive(parentActive);  // still unborn: no hooks yet
        owner->SetSceneRecursive(targetScene);
        // Under another template there is no target scene and the object stays unborn. In a scene
        // it wakes last, once links, scene and active state are all in place.
        if (targetScene) Engine::Current()->Wake({owner});
    }
}

int Transform::GetSiblingIndex() const {
    // The last choice only gives the reference something to bind to. A template root is not among
    // its own children, so the search fails and the result is 0.
    const auto& siblings = owner->parentObject ? owner->parentObject->childObjects
                                               : (owner->owningScene ? owner->owningScene->rootObjects
                                                                     : owner->childObjects);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = owner->parentObject ? &owner->parentObject->childObjects
                                         : (owner->owningScene ? &owner->owningScene->rootObjects : nullptr);
    if (!siblings) return;
    int from = GetSiblingIndex();
    if (index < 0) index = 0;
    // The index is the final position, so the last valid one is size - 1. Moving A to 2 in A B C D
    // first leaves B C D, then gives B C A D.
    if (index >= static_cast<int>(siblings->size())) index = static_cast<int>(siblings->size()) - 1;
    auto moving = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + index, std::move(moving));
}

// The huge index is cut down to the last position by SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
