/*
 * Builds, changes and searches the tree of scene objects. A parent owns its children through
 * unique_ptr, while the pointer back to the parent is a plain one, so a move has to update both.
 * For children, components and activity, owningScene decides how far a change reaches: without a
 * scene only the fields are updated, with one the Engine is told as well. hierarchyActive is a
 * cached result, renewed down the tree, and the searches rely on it to skip inactive objects.
 */
#include "platform/core/game_object.h"

#include <cassert>
#include <functional>
#include <iterator>

#include "platform/core/changed_transforms.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scratch_lists.h"
#include "platform/core/type_registry.h"

namespace engine {

GameObject::GameObject(std::string name) : objectName(std::move(name)) {}

// Children and components go with the object; no hooks run here (the engine
// ran them before deleting).
GameObject::~GameObject() {
    childObjects.clear();
    componentList.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    Engine* engine = Engine::Current();
    assert(engine && "scene objects are made while an engine runs");
    if (parent)
        parent->gameObject().AddChild(std::move(object));
    else
        engine->Adopt(std::move(object), engine->EnsureActiveScene());
    return raw;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& raw = *child;
    // World values cached while it was a root do not hold under the parent.
    raw.objectTransform.MarkDirty();
    if (owningScene) {
        Engine::Current()->Adopt(std::move(child), *this);
    } else {
        raw.parentObject = this;
        childObjects.push_back(std::move(child));
        // Under an inactive parent this turns the child's subtree inactive. The engine is not told
        // as long as the child has no scene.
        raw.RefreshHierarchyActive(hierarchyActive);
    }
    return raw;
}

void GameObject::SetLayer(int value) {
    if (objectLayer == value) return;
    objectLayer = value;
    ChangedTransforms::Note(objectTransform);  // the layer decides what its colliders meet
}

std::string GameObject::Path() const {
    std::string path = objectName;
    for (const GameObject* at = parentObject; at; at = at->parentObject) path = at->objectName + "/" + path;
    return path;
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) gives
    // false && true, which equals the cached false, so nothing further changes.
    RefreshHierarchyActive(parentObject ? parentObject->hierarchyActive : true);
}

void GameObject::CollectActivityChanges(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && selfActive;
    // The flags below depend only on this one and their own selfActive, so when it is unchanged
    // the whole subtree is already right.
    if (now == hierarchyActive) return;
    hierarchyActive = now;
    changed.push_back(this);
    for (auto& child : childObjects) child->CollectActivityChanges(now, changed);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
    // Pools switch objects on and off every frame: no allocation once warm.
    static ScratchLists<GameObject*> scratch;
    auto changed = scratch.Take();
    CollectActivityChanges(parentActive, *changed);
    if (!owningScene) return;
    Engine* engine = Engine::Current();
    // By now the flags of the whole subtree are updated, and parents stand before their children
    // in the list. The flag is read afresh for each call, so an object switched again by an
    // earlier call is reported with its current state.
    for (GameObject* object : *changed) engine->ActivationChanged(*object, object->hierarchyActive);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    owningScene = scene;
    for (auto& child : childObjects) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    // A root is looked up in its scene, so an object without a parent must have a scene here.
    auto& siblings = parentObject ? parentObject->childObjects : owningScene->rootObjects;
    // From the end: what moves again is mostly what joined last.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> self = std::move(*it);
            // The pointer was moved out first, so erase removes an empty entry and not the object.
            // A reverse iterator's base() lies one element further on: with three siblings and a
            // match on the last, it.base() is the end and std::next(it).base() is index 2, the
            // match itself.
            siblings.erase(std::next(it).base());
            parentObject = nullptr;
            return self;
        }
    }
    assert(false && "object missing from its parent");
    return nullptr;
}

const TypeInfo* GameObject::TypeOf(const std::type_info& type) {
    return TypeRegistry::Instance().Find(std::type_index(type));
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type || !type->makeComponent) {
        Log::Error("no component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return Attach(type->makeComponent(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    raw->owner = this;
    if (type) raw->typeInfo = type;
    raw->runPriority = raw->typeInfo ? raw->typeInfo->priority : 0;
    componentList.push_back(std::move(component));
    // Comes last, so the engine sees a component that has its owner, type and priority and is
    // already in the list.
    if (owningScene) Engine::Current()->ComponentAttached(*raw);
    return raw;
}

namespace {

GameObject* FindFirst(const GameObject& at, const std::function<bool(const GameObject&)>& match) {
    if (!at.activeInHierarchy()) return nullptr;
    if (match(at)) return const_cast<GameObject*>(&at);
    for (auto& child : at.children())
        if (GameObject* found = FindFirst(*child, match)) return found;
    return nullptr;
}

GameObject* FindInScenes(const std::function<bool(const GameObject&)>& match) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (auto& scene : engine->openScenes())
        for (auto& root : scene->roots())
            if (GameObject* found = FindFirst(*root, match)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        for (auto& scene : engine->openScenes()) {
            // One result per scene is tested: if it is inactive, the search goes on with the next
            // scene.
            GameObject* found = scene->Find(std::string(nameOrPath));
            if (found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    return FindInScenes([nameOrPath](const GameObject& object) { return object.name() == nameOrPath; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([tag](const GameObject& object) { return object.CompareTag(tag); });
}

}  // namespace engine
