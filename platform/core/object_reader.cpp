/*
 * Turns JSON object descriptions into GameObject trees, a few objects at a time. Begin queues
 * descriptions, Step pops them, and BuildOne makes each object, attaches its components, applies
 * overrides and queues its children. ResolveReferences comes after Step has returned true, since a
 * reference may name an object built later, and before TakeTop, which moves away the trees it
 * searches. The queue keeps pointers into the JSON, which must stay alive and unchanged until
 * building ends. Problems go to the ReadContext with a JSON pointer, and reading goes on with the
 * next piece.
 */
#include "platform/core/object_reader.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/object_cloner.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Counts a malformed entry as one as well, because BuildOne counts it as built before rejecting
// it. Objects inside a referenced template are not counted: a description with two childless
// children gives 3, whatever its prefab holds.
std::size_t CountObjects(const json& description) {
    std::size_t count = 1;
    if (description.is_object())
        if (auto it = description.find("children"); it != description.end() && it->is_array())
            for (auto& child : *it) count += CountObjects(child);
    return count;
}

// Leaves `layer` untouched on failure. A JSON number must be an integer in range: 8 is taken,
// while 32 and 8.0 fall through to the final error.
bool ReadLayer(const json& value, int& layer, ReadContext& context, const std::string& pointer) {
    if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32) {
        layer = value.get<int>();
        return true;
    }
    if (value.is_string()) {
        int named = Layers::NameToLayer(value.get<std::string>());
        if (named >= 0) {
            layer = named;
            return true;
        }
        context.Error(pointer, "unknown layer \"" + value.get<std::string>() + "\"");
        return false;
    }
    context.Error(pointer, "expected a layer name or a number 0..31");
    return false;
}

void ReadComponentFields(Component& component, const json& description, ReadContext& context,
                         const std::string& pointer) {
    const TypeInfo& type = *component.type();
    for (auto& [key, value] : description.items()) {
        if (key == "type") continue;
        std::string at = pointer + "/" + key;
        if (key == "enabled") {
            if (value.is_boolean())
                component.SetEnabled(value.get<bool>());
            else
                context.Error(at, "expected a boolean");
            continue;
        }
        // FindField also reports the type that owns the field, and the component is cast through
        // that type, not its own, before `read` gets it. CloneTree pairs owner and field the same
        // way.
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type.FindField(key, &owner);
        if (!field) {
            context.Error(at, "unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        field->read(owner->cast(&component), value, context, at);
    }
}

}  // namespace

ObjectReader::ObjectReader(ReadContext& readContext, AssetDatabase& assetDatabase)
    : context(readContext), assets(assetDatabase) {}

// Defined here because destroying `top` needs the complete GameObject type, which the header only
// declares.
ObjectReader::~ObjectReader() = default;

void ObjectReader::Begin(const json& objects, const std::string& pointer) {
    if (!objects.is_array()) {
        context.Error(pointer, "expected an array of objects");
        return;
    }
    // Pushed last to first because Step takes from the back, so objects come out in file order.
    // BuildOne does the same with children: for roots A and B, where A has children C and D, the
    // order is A, C, D, B.
    for (std::size_t i = objects.size(); i-- > 0;) {
        pending.push_back({&objects[i], pointer + "/" + std::to_string(i), nullptr});
        total += CountObjects(objects[i]);
    }
}

bool ObjectReader::Step(int budget) {
    while (!pending.empty() && budget-- > 0) {
        // Copied out, not referenced, because BuildOne pushes children onto `pending` and may move
        // its storage.
        Pending next = pending.back();
        pending.pop_back();
        BuildOne(next);
    }
    return pending.empty();
}

float ObjectReader::Progress() const {
    return total == 0 ? 1.0f : static_cast<float>(built) / static_cast<float>(total);
}

std::vector<std::unique_ptr<GameObject>> ObjectReader::TakeTop() { return std::move(top); }

void ObjectReader::BuildOne(const Pending& next) {
    const json& description = *next.description;
    const std::string& pointer = next.pointer;
    ++built;
    if (!description.is_object()) {
        context.Error(pointer, "expected an object description");
        return;
    }

    std::unique_ptr<GameObject> object;
    if (auto it = description.find("prefab"); it != description.end()) {
        if (!it->is_string()) {
            context.Error(pointer + "/prefab", "expected a template path");
            return;
        }
        std::string error;
        GameObject* source = assets.LoadTemplate(it->get<std::string>(), error);
        // Without its template the whole description is given up, children included, because they
        // are queued only near the end of this method.
        if (!source) {
            context.Error(pointer + "/prefab", error);
            return;
        }
        object = CloneTree(*source);
    } else {
        object = std::make_unique<GameObject>();
    }
    GameObject& made = *object;

    static const char* const kKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                        "scale", "components", "children", "prefab", "set"};
    for (auto& [key, value] : description.items()) {
        bool known = false;
        for (const char* allowed : kKeys) known = known || key == allowed;
        if (!known) context.Error(pointer + "/" + key, "unknown key \"" + key + "\"");
    }

    // Answers nullptr only for an absent key. An explicit JSON null yields a valid pointer, so
    // "name": null is reported as not being a string.
    auto read = [&](const char* key) -> const json* {
        auto it = description.find(key);
        return it == description.end() ? nullptr : &*it;
    };
    if (const json* name = read("name")) {
        if (name->is_string())
            made.SetName(name->get<std::string>());
        else
            context.Error(pointer + "/name", "expected a string");
    }
    if (const json* tag = read("tag")) {
        if (tag->is_string())
            made.SetTag(tag->get<std::string>());
        else
            context.Error(pointer + "/tag", "expected a string");
    }
    if (const json* layer = read("layer")) {
        int number = 0;
        if (ReadLayer(*layer, number, context, pointer + "/layer")) made.SetLayer(number);
    }
    if (const json* active = read("active")) {
        if (active->is_boolean())
            made.SetActive(active->get<bool>());
        else
            context.Error(pointer + "/active", "expected a boolean");
    }
    if (const json* position = read("position")) {
        // Starts from the present value, which for a prefab instance is the template's, so
        // whatever Read leaves alone keeps it.
        Vector3 value = made.transform().localPosition();
        Codec<Vector3>::Read(value, *position, context, pointer + "/position");
        made.transform().SetLocalPosition(value);
    }
    if (const json* rotation = read("rotation")) {
        Quaternion value = made.transform().localRotation();
        Codec<Quaternion>::Read(value, *rotation, context, pointer + "/rotation");
        made.transform().SetLocalRotation(value);
    }
    if (const json* scale = read("scale")) {
        Vector3 value = made.transform().localScale();
        Codec<Vector3>::Read(value, *scale, context, pointer + "/scale");
        made.transform().SetLocalScale(value);
    }
    if (const json* components = read("components")) {
        if (!components->is_array()) {
            context.Error(pointer + "/components", "expected an array");
        } else {
            for (std::size_t i = 0; i < components->size(); ++i) {
                const json& entry = (*components)[i];
                std::string at = pointer + "/components/" + std::to_string(i);
                // The checks run left to right and guard each other: the const operator[] of
                // nlohmann::json must not be used with a missing key.
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                    context.Error(at, "expected an object with a \"type\"");
                    continue;
                }
                std::string typeName = entry["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
                if (!type || !type->makeComponent) {
                    context.Error(at + "/type", "unknown component type \"" + typeName + "\"");
                    continue;
                }
                Component* component = made.Attach(type->makeComponent(), type);
                ReadComponentFields(*component, entry, context, at);
                // An empty field name asks CheckFields to look at every field. Components that
                // came with a prefab are not listed here, only those this description attaches.
                described.push_back({component, {}, at});
            }
        }
    }
    // Placed after the components and before the children: an override can reach the template's
    // parts and the components attached just above, but not children from this description, which
    // do not exist yet.
    if (const json* overrides = read("set")) ApplyOverrides(made, *overrides, pointer + "/set");

    if (const json* children = read("children")) {
        if (!children->is_array()) {
            context.Error(pointer + "/children", "expected an array");
        } else {
            // The parent pointer stays good after the move below, since moving a unique_ptr leaves
            // the GameObject where it is.
            for (std::size_t i = children->size(); i-- > 0;)
                pending.push_back({&(*children)[i], pointer + "/children/" + std::to_string(i), &made});
        }
    }

    if (next.parent)
        next.parent->AddChild(std::move(object));
    else
        top.push_back(std::move(object));
}

void ObjectReader::ApplyOverrides(GameObject& instance, const json& overrides, const std::string& pointer) {
    if (!overrides.is_object()) {
        context.Error(pointer, "expected an object of \"Path#Type.field\": value");
        return;
    }
    for (auto& [key, value] : overrides.items()) {
        std::string at = pointer + "/" + EscapePointerToken(key);
        // Cuts at the first '#' and the last '.', so the path may contain dots.
        // "Body#SkinJointMechanic.animateChain" has them at 4 and 22, which gives "Body", a type
        // name of 17 characters and "animateChain". In "Arm.L#Jaw" the last dot precedes the '#',
        // so the key is rejected.
        std::size_t hash = key.find('#');
        std::size_t dot = key.rfind('.');
        if (hash == std::string::npos || dot == std::string::npos || dot < hash) {
            context.Error(at, "expected \"Path#Type.field\"");
            continue;
        }
        std::string path = key.substr(0, hash);
        std::string typeName = key.substr(hash + 1, dot - hash - 1);
        std::string fieldName = key.substr(dot + 1);
        Transform* target = instance.transform().Find(path);
        if (!target) {
            context.Error(at, "no object \"" + path + "\" in the instance");
            continue;
        }
        Component* component = nullptr;
        for (auto& c : target->gameObject().components())
            if (c->type() && c->type()->IsA(typeName)) {
                component = c.get();
                break;
            }
        if (!component) {
            context.Error(at, "no " + typeName + " on \"" + path + "\"");
            continue;
        }
        const TypeInfo* owner = nullptr;
        // Searched from the component's actual type rather than the name in the key, which only
        // had to pass IsA. The first component that passes is the one changed, even if several
        // would.
        const FieldInfo* field = component->type()->FindField(fieldName, &owner);
        if (!field) {
            context.Error(at, "unknown field \"" + fieldName + "\" of " + component->type()->name);
            continue;
        }
        field->read(owner->cast(component), value, context, at);
        described.push_back({component, fieldName, at});
    }
}

void ObjectReader::CheckFields() {
    // The template reported its own faults when it was read; an instance
    // answers only for what this file changed in it. A value already
    // reported as bad (a dangling reference) is not reported again.
    std::set<std::string> reported;
    // Collects the pointers already in error, to compare with the pointer each fault would get. A
    // fault in openAngle of a component at /components/0 becomes /components/0/openAngle, the same
    // place where ReadComponentFields reports a bad value.
    for (const DataError& error : context.errors()) reported.insert(error.pointer);
    std::vector<FieldFault> faults;
    for (const FieldSource& source : described) {
        faults.clear();
        source.component->CheckFields(faults);
        for (const FieldFault& fault : faults) {
            if (!source.field.empty() && fault.field != source.field) continue;
            const std::string at = source.field.empty() ? source.pointer + "/" + EscapePointerToken(fault.field)
                                                        : source.pointer;
            if (reported.count(at)) continue;
            context.Error(at, source.component->gameObject().Path() + "#" + source.component->type()->name + "." +
                                  fault.field + ": " + fault.reason);
        }
    }
    described.clear();
}

Object* ObjectReader::ResolvePath(const std::vector<GameObject*>& topObjects, bool templateScope,
                                  const std::string& path, std::string& error) {
    // Without a '#', substr(0, npos) takes the whole text as the object path and the type name
    // stays empty, which makes the object itself the answer.
    std::size_t hash = path.find('#');
    std::string objectPath = path.substr(0, hash);
    std::string typeName = hash == std::string::npos ? std::string() : path.substr(hash + 1);

    GameObject* object = nullptr;
    if (templateScope) {
        if (!topObjects.empty())
            if (Transform* found = topObjects.front()->transform().Find(objectPath)) object = &found->gameObject();
    } else {
        // A scene path starts with a root name: "Croc/Body#Jaw" looks for "Body" under a root
        // called "Croc". Names may repeat, so when one such root lacks the rest of the path the
        // search goes on to the next.
        std::size_t slash = objectPath.find('/');
        std::string first = objectPath.substr(0, slash);
        for (GameObject* root : topObjects) {
            if (root->name() != first) continue;
            Transform* found = slash == std::string::npos
                                   ? &root->transform()
                                   : root->transform().Find(std::string_view(objectPath).substr(slash + 1));
            if (found) {
                object = &found->gameObject();
                break;
            }
        }
    }
    if (!object) {
        error = "dangling reference: no object \"" + objectPath + "\"";
        return nullptr;
    }
    if (typeName.empty()) return object;
    for (auto& component : object->components())
        if (component->type() && component->type()->IsA(typeName)) return component.get();
    error = "dangling reference: no " + typeName + " on \"" + objectPath + "\"";
    return nullptr;
}

void ObjectReader::ResolveReferences(bool templateScope) {
    std::vector<GameObject*> topObjects;
    for (auto& object : top) topObjects.push_back(object.get());
    for (auto& ref : context.deferredRefs()) {
        std::string error;
        Object* target = ResolvePath(topObjects, templateScope, ref.path, error);
        if (!target) {
            context.Error(ref.pointer, error);
            continue;
        }
        if (!ref.assign(target)) context.Error(ref.pointer, "\"" + ref.path + "\" has the wrong type for this field");
    }
    context.deferredRefs().clear();
    // Runs last, because a field holding a deferred reference is not filled until the loop above.
    CheckFields();
}

std::unique_ptr<GameObject> ObjectReader::ReadTemplate(const json& description, ReadContext& context,
                                                       AssetDatabase& assets) {
    ObjectReader reader(context, assets);
    // Queued directly because a template is one object, not the array that Begin expects.
    reader.pending.push_back({&description, "", nullptr});
    reader.total = CountObjects(description);
    reader.Step(1 << 30);
    reader.ResolveReferences(true);
    auto top = reader.TakeTop();
    // Null means the root description itself was unusable; lesser errors still yield a tree, so
    // the context tells whether the read went well.
    return top.empty() ? nullptr : std::move(top.front());
}

}  // namespace engine
