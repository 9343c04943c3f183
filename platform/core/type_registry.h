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
//
// Two kinds of field: `Field` is authored (a designer's knob, set in data
// files); `State` is run-time state the component keeps for itself. State is
// dumped and copied with the object like any field, but a data file that sets
// it is refused with one error line (file, place, "run-time state"):
//
//       .Field("eatTime", &Jaw::eatTime)      // a knob
//       .State("isOpen", &Jaw::isOpen)        // what the jaw is doing now
//
// Another folder may add fields to a type it does not own, from its own
// static initialiser, whatever the order of the two initialisers:
//
//   static const bool extended = (engine::ExtendType<Registry>()
//       .FieldAt("crocodile", [](Registry& r) -> Ref<Croc>& { return r.Slot<Croc>(); }), true);
//
// The type's own fields come first, added ones after them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    std::size_t ownFieldCount = 0;  // fields added by RegisterType, ahead of those of ExtendType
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
    /// Registered types only: a type that was extended but never registered is not found.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index id) const;
    /// Names the type; keeps what ExtendType added before.
    TypeInfo& Add(std::string name, std::type_index id);
    /// The table of `id`, made unnamed when the type is not registered yet.
    TypeInfo& Extend(std::type_index id);

private:
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byId;
    std::map<std::string, TypeInfo*, std::less<>> byName;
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
    /// Adds fields to T's table from outside its own registration.
    struct Extension {};
    explicit TypeBuilder(Extension) : info(&TypeRegistry::Instance().Extend(typeid(T))), extending(true) {}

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
        return FieldAt(std::move(name), [member](T& object) -> M& { return object.*member; });
    }
    /// A field that lives where `locate(object)` says (an M&), not in a member of its own.
    template <class Locate>
    TypeBuilder& FieldAt(std::string name, Locate locate) {
        Add(MakeField(std::move(name), locate));
        return *this;
    }
    /// Run-time state: dumped and copied, refused in data files.
    template <class M>
    TypeBuilder& State(std::string name, M T::*member) {
        FieldInfo field = MakeField(std::move(name), [member](T& object) -> M& { return object.*member; });
        field.read = [fieldName = field.name, owner = info](void*, const nlohmann::json&, ReadContext& context,
                                                            const std::string& pointer) {
            context.Error(pointer, "\"" + fieldName + "\" of " + owner->name + " is run-time state, not set in data");
        };
        Add(std::move(field));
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
    template <class Locate>
    static FieldInfo MakeField(std::string name, Locate locate) {
        using M = std::remove_reference_t<std::invoke_result_t<Locate, T&>>;
        FieldInfo field;
        field.name = std::move(name);
        field.read = [locate](void* target, const nlohmann::json& value, ReadContext& context,
                              const std::string& pointer) {
            Codec<M>::Read(locate(*static_cast<T*>(target)), value, context, pointer);
        };
        // Writing reads the field only; `locate` takes the object as it is.
        field.write = [locate](const void* target, WriteContext& context) {
            return Codec<M>::Write(locate(*static_cast<T*>(const_cast<void*>(target))), context);
        };
        field.copy = [locate](const void* source, void* target, CopyContext& context) {
            Codec<M>::Copy(locate(*static_cast<T*>(const_cast<void*>(source))), locate(*static_cast<T*>(target)),
                           context);
        };
        return field;
    }
    void Add(FieldInfo field) {
        if (extending)
            info->fields.push_back(std::move(field));
        else
            info->fields.insert(info->fields.begin() + static_cast<std::ptrdiff_t>(info->ownFieldCount++),
                                std::move(field));
    }

    TypeInfo* info;
    bool extending = false;
};

template <class T>
TypeBuilder<T> RegisterType(std::string name) {
    return TypeBuilder<T>(std::move(name));
}

/// Fields only: the name, base, priority and makers stay T's own registration's.
template <class T>
TypeBuilder<T> ExtendType() {
    return TypeBuilder<T>(typename TypeBuilder<T>::Extension{});
}

}  // namespace engine
