#pragma once
// A scene object: name, tag, layer, active flag, one transform, components
// and children (which it owns). Objects made while no scene takes them (for
// example the templates of prefabs) are "unborn": their components get no
// lifecycle calls until a scene adopts a copy of them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// Makes an object in the active scene (unborn when no scene is open),
    /// or under `parent`, in the parent's scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    void SetLayer(int value);

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }

    bool activeSelf() const { return selfActive; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return hierarchyActive; }
    /// Activating wakes components that never ran their creation hook;
    /// deactivating disables them and stops their routines.
    void SetActive(bool value);

    /// nullptr for unborn objects.
    Scene* scene() const { return owningScene; }
    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
    /// Hangs `child` (which must have no parent) under this object as its
    /// last child; an unborn child joining a scene wakes.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    /// Path of names from the scene root ("Crocodile/Head/Jaw").
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), TypeOf(typeid(T)));
        return raw;
    }
    /// By registered type name; nullptr (and an error line) for an unknown one.
    Component* AddComponent(std::string_view typeName);
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    template <class T>
    T* GetComponent() const {
        for (auto& component : componentList)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& component : componentList)
            if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
    /// This object first, then its descendants depth first; inactive ones
    /// only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (auto& child : childObjects)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return;
        GetComponents(out);
        for (auto& child : childObjects) child->GetComponentsInChildren(out, includeInactive);
    }
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parentObject)
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }

    /// First active object with that name or path in the open scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    static const TypeInfo* TypeOf(const std::type_info& type);
    void SetSceneRecursive(Scene* scene);
    /// Takes this object out of its parent or scene; the caller owns it then.
    std::unique_ptr<GameObject> DetachFromParent();
    /// Recomputes activeInHierarchy below the parent and, for objects of a
    /// scene, runs the enable / disable hooks of what changed.
    void RefreshHierarchyActive(bool parentActive);
    void CollectActivityChanges(bool parentActive, std::vector<GameObject*>& changed);

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool selfActive = true;
    bool hierarchyActive = true;
    Scene* owningScene = nullptr;
    GameObject* parentObject = nullptr;
    Transform objectTransform{*this};
    std::vector<std::unique_ptr<Component>> componentList;
    std::vector<std::unique_ptr<GameObject>> childObjects;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner->GetComponent<T>();
}
