/*
 * Turns the open scenes into one JSON tree of objects, components and field values. DumpScenes
 * builds a WriteContext whose nameOf callback gives names to referenced objects, then calls
 * DumpObject on the roots, which passes the same context to the field writers and down to the
 * children. Keys keep the order in which they are assigned here.
 */
#include "platform/core/scene_dump.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using ordered = nlohmann::ordered_json;

ordered DumpObject(const GameObject& object, WriteContext& context) {
    ordered out;
    out["name"] = object.name();
    out["path"] = object.Path();
    out["active"] = object.activeSelf();
    // Tag and layer appear only when they differ from "Untagged" and 0, so a missing key stands
    // for that default.
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (object.layer() != 0) out["layer"] = object.layer();
    Vector3 p = object.transform().position();
    Quaternion r = object.transform().rotation();
    Vector3 s = object.transform().lossyScale();
    out["position"] = {p.x, p.y, p.z};
    out["rotation"] = {r.x, r.y, r.z, r.w};
    out["scale"] = {s.x, s.y, s.z};
    ordered components = ordered::array();
    for (auto& component : object.components()) {
        ordered entry;
        const TypeInfo* type = component->type();
        // A component without type info is still listed, with an empty fields object.
        entry["type"] = type ? type->name : std::string("(unregistered)");
        entry["enabled"] = component->enabled();
        ordered fields = ordered::object();
        if (type)
            type->ForEachField([&](const TypeInfo& owner, const FieldInfo& field) {
                // The written value passes through text to become ordered JSON like the rest of
                // the tree.
                fields[field.name] = ordered::parse(field.write(owner.cast(component.get()), context).dump());
            });
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    ordered children = ordered::array();
    for (auto& child : object.children()) children.push_back(DumpObject(*child, context));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

ordered DumpScenes(Engine& engine) {
    WriteContext context;
    context.nameOf = [&engine](const Object* target) -> WriteContext::Name {
        std::string asset = engine.assets().PathOf(target);
        // An asset path wins over a scene path; the flag is true for names that come from an asset
        // path.
        if (!asset.empty()) return {asset, true};
        if (auto* object = dynamic_cast<const GameObject*>(target)) return {object->Path(), false};
        if (auto* component = dynamic_cast<const Component*>(target)) {
            std::string type = component->type() ? component->type()->name : std::string();
            // A component is named by its owner plus "#" and its type: a Door on an object whose
            // path is Hall/Gate gives "Hall/Gate#Door". The owner part stays empty when the object
            // is in no scene, and an asset path of the object replaces it.
            std::string owner = component->gameObject().scene() ? component->gameObject().Path() : std::string();
            std::string templatePath = engine.assets().PathOf(&component->gameObject());
            if (!templatePath.empty()) return {templatePath + "#" + type, true};
            return {owner + "#" + type, false};
        }
        return {};
    };
    ordered out;
    out["t"] = Time::timeAsDouble();
    out["frame"] = Time::frameCount();
    ordered scenes = ordered::array();
    for (auto& scene : engine.openScenes()) {
        ordered entry;
        entry["name"] = scene->name();
        entry["index"] = scene->buildIndex();
        ordered objects = ordered::array();
        for (auto& root : scene->roots()) objects.push_back(DumpObject(*root, context));
        entry["objects"] = std::move(objects);
        scenes.push_back(std::move(entry));
    }
    out["scenes"] = std::move(scenes);
    return out;
}

}  // namespace engine
