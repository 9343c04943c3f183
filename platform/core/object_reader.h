#pragma once
// Builds unborn object trees from the object descriptions of a scene or
// template file:
//
//   { "name": "Crocodile", "tag": "Player", "layer": "Default", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Jaw", "enabled": false, "openAngle": 30 } ],
//     "children": [ ... ] }
//   { "name": "Croc", "prefab": "prefabs/crocodile.json", "position": [0, 0, 5],
//     "set": { "Body#SkinJointMechanic.animateChain": true } }
//
// Only values that differ from the defaults appear. References inside the
// file are {"ref": "Path/To/Object"} or {"ref": "Path/To/Object#Type"}: in a
// scene file the path starts at a root's name; in a template file it is
// relative to the template root (an empty path is the root itself). A bad
// piece is reported (file, JSON pointer, reason) and skipped.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/data_context.h"

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Object;

class ObjectReader {
public:
    ObjectReader(ReadContext& context, AssetDatabase& assets);
    ~ObjectReader();

    /// Queues the array of object descriptions at `pointer` of the file.
    void Begin(const nlohmann::json& objects, const std::string& pointer);
    /// Builds up to `budget` more objects; true once all are built. A
    /// template instance counts as one object.
    bool Step(int budget);
    /// Share of the objects built so far, 0..1.
    float Progress() const;
    /// Sets the deferred references, then lets the components this file
    /// describes check their fields (Component::CheckFields); `templateScope`:
    /// paths start below the single top object instead of at the top
    /// objects' names.
    void ResolveReferences(bool templateScope);
    std::vector<std::unique_ptr<GameObject>> TakeTop();

    /// Reads one template (a file holding one object description).
    static std::unique_ptr<GameObject> ReadTemplate(const nlohmann::json& description, ReadContext& context,
                                                    AssetDatabase& assets);
    /// Finds "Path/To/Object" or "Path/To/Object#Type" among `top`; nullptr
    /// with `error` set when there is none.
    static Object* ResolvePath(const std::vector<GameObject*>& top, bool templateScope, const std::string& path,
                               std::string& error);

private:
    struct Pending {
        const nlohmann::json* description;
        std::string pointer;
        GameObject* parent;
    };
    void BuildOne(const Pending& pending);
    void ApplyOverrides(GameObject& instance, const nlohmann::json& overrides, const std::string& pointer);
    /// Reports the faults of the components listed in `described` and, of the
    /// components of template instances, those of the fields this file set.
    void CheckFields();

    struct FieldSource {
        Component* component;
        std::string field;    // empty: every field of a component described here
        std::string pointer;  // where the component or the field's value is written
    };

    ReadContext& context;
    AssetDatabase& assets;
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<GameObject>> top;
    std::vector<FieldSource> described;
    std::size_t total = 0;
    std::size_t built = 0;
};

}  // namespace engine
