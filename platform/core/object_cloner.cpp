/*
 * Copies object trees in two passes and places the copies in the running engine. CopyShape first
 * builds the objects and components and records which original became which copy; CloneTree then
 * copies field values, redirecting references through that record. The Instantiate overloads take
 * such a copy, settle its placement and hand its ownership to Engine::Adopt, keeping a raw pointer
 * to return. A current Engine must exist when they are called.
 */
#include "platform/core/object_cloner.h"

#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

std::unique_ptr<GameObject> CopyShape(const GameObject& source, CopyMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(source.name());
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->SetActive(source.activeSelf());
    Transform& to = copy->transform();
    const Transform& from = source.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map[&source] = copy.get();
    for (auto& component : source.components()) {
        const TypeInfo* type = component->type();
        // A component without a factory stays out of the map too, so references to it keep
        // pointing at the original.
        if (!type || !type->makeComponent) {
            Log::Error("cannot copy a component of an unregistered type on \"" + source.name() + "\"");
            continue;
        }
        Component* made = copy->Attach(type->makeComponent(), type);
        made->SetEnabled(component->enabled());
        map[component.get()] = made;
        pairs.emplace_back(component.get(), made);
    }
    for (auto& child : source.children()) {
        copy->AddChild(CopyShape(*child, map, pairs));
    }
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<GameObject> copy = CopyShape(original, map, pairs);
    CopyContext context;
    // Null and objects outside the tree are not in the map and come back unchanged. The lambda
    // borrows the map, so the context must not outlive this call.
    context.remap = [&map](Object* source) -> Object* {
        auto it = map.find(source);
        return it == map.end() ? source : it->second;
    };
    // Fields wait until the whole tree exists, because a component may refer to a sibling or child
    // that CopyShape reaches later.
    for (auto& [source, target] : pairs) {
        const TypeInfo* type = source->type();
        type->ForEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            field.copy(owner.cast(const_cast<Component*>(source)), owner.cast(target), context);
        });
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    if (parent) {
        std::unique_ptr<GameObject> copy = CloneTree(original);
        GameObject* raw = copy.get();
        Engine::Current()->Adopt(std::move(copy), parent->gameObject());
        return raw;
    }
    return Instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    GameObject* raw = copy.get();
    Engine* engine = Engine::Current();
    // Placed before it wakes, so creation hooks see the final placement.
    if (parent) {
        raw->transform().SetLocalPosition(parent->InverseTransformPoint(position));
        // Solves parent rotation * local = rotation for the local part, so the copy ends up with
        // the requested world rotation. The local scale stays as CloneTree copied it.
        raw->transform().SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
        engine->Adopt(std::move(copy), parent->gameObject());
    } else {
        raw->transform().SetLocalPosition(position);
        raw->transform().SetLocalRotation(rotation);
        // An original with a parent passes on its lossyScale, because the copy loses the ancestors
        // that contributed to its size.
        if (original.parent() == nullptr) raw->transform().SetLocalScale(original.transform().localScale());
        else raw->transform().SetLocalScale(original.transform().lossyScale());
        engine->Adopt(std::move(copy), engine->EnsureActiveScene());
    }
    return raw;
}

}  // namespace engine
