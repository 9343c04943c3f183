#pragma once
// Reflection: every component and data-asset type registers its name, how to
// make one, and its stored fields (name -> member) once, from a static
// initialiser in its .cpp:
//
//   static const bool registered = (engine::RegisterType<Jaw>("Jaw")
//       .Field("openAngle", &Jaw::openAngle)
//       .Method("Close", &Jaw::Close), true);
//
// Data files, template copies and dumps all go through these tables.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/data_context.h"
#include "platform/core/routine.h"

namespace engine {

class Object;
class Component;
class Asset;

struct FieldInfo {
    std::string name;
    // `target` points at the registering type itself (see TypeInfo::cast).
    std::function<void(void* target, const nlohmann::json& value, ReadContext& context, const std::string& pointer)> read;
    std::function<nlohmann::json(const void* target, WriteContext& context)> write;
    std::function<void(const void* source, void* target, CopyContext& context)> copy;
};

/// A registered component, asset or plain record type.
struct TypeInfo {
    std::string name;
    std::type_index id = typeid(void);
    std::type_index baseId = typeid(void);
    int priority = 0;  // lower wakes and runs first; the default is 0
    std::function<void*(Object*)> cast;
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Object&)>, std::less<>> methods;
    std::map<std::string, std::function<Routine(Object&)>, std::less<>> routines;

    const TypeInfo* base() const;
    /// This type or one of its bases has `typeName`.
    bool IsA(std::string_view typeName) const;
    /// Searches the bases too; the type whose table holds it comes back in `owner`.
    const FieldInfo* FindField(std::string_view fieldName, const TypeInfo** owner = nullptr) const;
    const std::function<void(Object&)>* FindMethod(std::string_view methodName) const;
    const std::function<Routine(Object&)>* FindRoutine(std::string_view routineName) const;
    /// Every field, bases first, with the type that owns it.
    void ForEachField(const std::function<void(const TypeInfo& owner, const FieldInfo& field)>& visit) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index id) const;
    TypeInfo& Add(std::string name, std::type_index id);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byId;
};

/// Names of an enumeration's values, so data files may write "Home" for 0.
class EnumNames {
public:
    static void Register(std::type_index id, std::vector<std::pair<std::string, int>> names);
    static const std::vector<std::pair<std::string, int>>* Find(std::type_index id);
};

template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int>> names) {
    EnumNames::Register(typeid(E), std::move(names));
}

}  // namespace engine

#include "platform/core/field_codec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) : info(&TypeRegistry::Instance().Add(std::move(name), typeid(T))) {
        if constexpr (std::is_base_of_v<Object, T>)
            info->cast = [](Object* object) -> void* { return static_cast<T*>(object); };
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            info->makeComponent = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_base_of_v<Asset, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->makeAsset = [] { return std::unique_ptr<Asset>(new T()); };
    }

    /// Inherit the stored fields, operations and routines of a registered base.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info->baseId = typeid(B);
        return *this;
    }
    TypeBuilder& Priority(int value) {
        info->priority = value;
        return *this;
    }
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* target, const nlohmann::json& value, ReadContext& context,
                              const std::string& pointer) {
            Codec<M>::Read(static_cast<T*>(target)->*member, value, context, pointer);
        };
        field.write = [member](const void* target, WriteContext& context) {
            return Codec<M>::Write(static_cast<const T*>(target)->*member, context);
        };
        field.copy = [member](const void* source, void* target, CopyContext& context) {
            Codec<M>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, context);
        };
        info->fields.push_back(std::move(field));
        return *this;
    }
    /// An operation callable by name (delayed calls, UI bindings).
    template <class F>
    TypeBuilder& Method(std::string name, F T::*method) {
        info->methods[std::move(name)] = [method](Object& object) { (static_cast<T&>(object).*method)(); };
        return *this;
    }
    /// A routine startable by name.
    TypeBuilder& Routine(std::string name, engine::Routine (T::*routine)()) {
        info->routines[std::move(name)] = [routine](Object& object) { return (static_cast<T&>(object).*routine)(); };
        return *this;
    }

private:
    TypeInfo* info;
};

template <class T>
TypeBuilder<T> RegisterType(std::string name) {
    return TypeBuilder<T>(std::move(name));
}

}  // namespace engine
