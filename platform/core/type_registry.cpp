/*
 * Keeps the process-wide tables behind reflection: one record per C++ type, reached by type id
 * and, once named, also by name. Queries on a record walk from the type towards its root, fetching
 * each base from the registry by id at query time, so a base may register after the types derived
 * from it. Enumeration names sit in a separate table with the same build-on-first-use scheme.
 */
#include "platform/core/type_registry.h"

#include <cassert>

namespace engine {

const TypeInfo* TypeInfo::base() const {
    // void, the default of baseId, marks a type without a base. A base that was extended but never
    // named also yields null, which ends every walk there.
    if (baseId == typeid(void)) return nullptr;
    return TypeRegistry::Instance().Find(baseId);
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* at = this; at; at = at->base())
        if (at->name == typeName) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, const TypeInfo** owner) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    // On failure `owner` is left untouched.
    for (const TypeInfo* at = this; at; at = at->base()) {
        for (auto& field : at->fields) {
            if (field.name == fieldName) {
                if (owner) *owner = at;
                return &field;
            }
        }
    }
    return nullptr;
}

const std::function<void(Object&)>* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* at = this; at; at = at->base())
        if (auto it = at->methods.find(methodName); it != at->methods.end()) return &it->second;
    return nullptr;
}

const std::function<Routine(Object&)>* TypeInfo::FindRoutine(std::string_view routineName) const {
    for (const TypeInfo* at = this; at; at = at->base())
        if (auto it = at->routines.find(routineName); it != at->routines.end()) return &it->second;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const {
    // Recursing before the loop puts the root's fields first. Names are not compared, so a field
    // hidden from FindField is still visited.
    if (const TypeInfo* parent = base()) parent->ForEachField(visit);
    for (auto& field : fields) visit(*this, field);
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so static initialisers in any source file can register, whatever
    // their order.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) const {
    auto it = byId.find(id);
    // An empty name marks a record that Extend made and Add has not yet named.
    return it == byId.end() || it->second->name.empty() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index id) {
    assert(!name.empty() && !byName.count(name) && "type registered twice");
    // May return a record that already holds added fields; filling it in place keeps them.
    TypeInfo& info = Extend(id);
    assert(info.name.empty() && "type registered twice");
    // Copied here because the next line moves the string into the map key.
    info.name = name;
    byName[std::move(name)] = &info;
    return info;
}

TypeInfo& TypeRegistry::Extend(std::type_index id) {
    std::unique_ptr<TypeInfo>& info = byId[id];
    if (!info) {
        // Allocated separately, so the address that byName and the builders hold stays valid as
        // the map grows.
        info = std::make_unique<TypeInfo>();
        info->id = id;
    }
    return *info;
}

namespace {
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumTable() {
    static std::map<std::type_index, std::vector<std::pair<std::string, int>>> table;
    return table;
}
}  // namespace

void EnumNames::Register(std::type_index id, std::vector<std::pair<std::string, int>> names) {
    // A second registration for the same id replaces the whole list.
    EnumTable()[id] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* EnumNames::Find(std::type_index id) {
    auto it = EnumTable().find(id);
    return it == EnumTable().end() ? nullptr : &it->second;
}

}  // namespace engine
