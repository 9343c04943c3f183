/*
 * Chooses at compile time, from the static type of a field, the operations that load, save and
 * duplicate it. Read takes the JSON value together with a pointer string that names its place in
 * error reports; the scalar codecs report a value of the wrong kind and leave the field as it was.
 * Vectors hand each element to the codec of its own type, and class types without a codec of their
 * own go through the record functions with a TypeInfo looked up at run time. Copy is plain
 * assignment for value types, while references are remapped through the CopyContext.
 */
#pragma once
// How each kind of stored field is read from JSON, written to JSON and copied
// into a template copy. Supported: bool, integers, float, double, string,
// enumerations (number or registered name), the math value types, Ref<T> to
// objects, components and assets, std::vector of any of these, and records
// registered with RegisterType.
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/data_context.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace engine {

struct TypeInfo;
// Null when the type has no registered record; all three operations of the general Codec test for
// that.
const TypeInfo* FindRecordType(std::type_index id);
void ReadRecord(const TypeInfo& type, void* target, const nlohmann::json& value, ReadContext& context,
                const std::string& pointer);
nlohmann::json WriteRecord(const TypeInfo& type, const void* target, WriteContext& context);
void CopyRecord(const TypeInfo& type, const void* source, void* target, CopyContext& context);
/// Reads an object reference ({"ref": path}) or an asset reference
/// ({"asset": path}); `assign` gets the target or nullptr for JSON null.
void ReadReference(const nlohmann::json& value, ReadContext& context, const std::string& pointer,
                   const std::function<bool(Object*)>& assign, const char* expected);
nlohmann::json WriteReference(const Object* target, WriteContext& context);
bool ReadFloats(const nlohmann::json& value, float* out, int count, ReadContext& context, const std::string& pointer);
const char* JsonKind(const nlohmann::json& value);

// The general case, for class types that have no specialization. `Enable` lets the partial
// specializations below switch themselves on by a type trait through std::enable_if_t.
template <class T, class Enable = void>
struct Codec {
    static_assert(std::is_class_v<T>, "no codec for this field type");
    static void Read(T& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        if (const TypeInfo* type = FindRecordType(typeid(T)))
            ReadRecord(*type, &field, value, context, pointer);
        else
            context.Error(pointer, "field type is not registered");
    }
    // An unregistered type is written as JSON null, without the error that Read reports.
    static nlohmann::json Write(const T& field, WriteContext& context) {
        const TypeInfo* type = FindRecordType(typeid(T));
        return type ? WriteRecord(*type, &field, context) : nlohmann::json();
    }
    // Without a TypeInfo the whole value is assigned as it stands, so a Ref inside it is not
    // remapped. Both branches are compiled, so T has to be copy assignable even when it is
    // registered.
    static void Copy(const T& source, T& target, CopyContext& context) {
        if (const TypeInfo* type = FindRecordType(typeid(T)))
            CopyRecord(*type, &source, &target, context);
        else
            target = source;
    }
};

// Copy for types that hold no references to objects. The unused context keeps the signature equal
// to the other codecs, so the vector codec can call Copy on its elements without knowing their
// kind.
template <class T>
struct PlainCopy {
    static void Copy(const T& source, T& target, CopyContext&) { target = source; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static void Read(bool& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        if (value.is_boolean())
            field = value.get<bool>();
        else
            context.Error(pointer, std::string("expected a boolean, found ") + JsonKind(value));
    }
    static nlohmann::json Write(const bool& field, WriteContext&) { return field; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static void Read(T& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        // The JSON library keeps 2 and 2.0 apart: 2 is an integer and is taken, 2.0 is a float and
        // is refused.
        if (value.is_number_integer())
            field = value.get<T>();
        else
            context.Error(pointer, std::string("expected an integer, found ") + JsonKind(value));
    }
    static nlohmann::json Write(const T& field, WriteContext&) { return field; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static void Read(T& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        // Wider than the integer check: a whole number such as 1 is accepted too and becomes 1.0.
        if (value.is_number())
            field = value.get<T>();
        else
            context.Error(pointer, std::string("expected a number, found ") + JsonKind(value));
    }
    static nlohmann::json Write(const T& field, WriteContext&) { return field; }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void Read(std::string& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        if (value.is_string())
            field = value.get<std::string>();
        else
            context.Error(pointer, std::string("expected a string, found ") + JsonKind(value));
    }
    static nlohmann::json Write(const std::string& field, WriteContext&) { return field; }
};

bool ReadEnumValue(std::type_index id, const nlohmann::json& value, int& out, ReadContext& context,
                   const std::string& pointer);
nlohmann::json WriteEnumValue(std::type_index id, int value);

// Values travel as int between here and the non-template helpers, which know the enumeration only
// by its type_index, so an enumerator has to fit into an int.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
    static void Read(T& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        int number = 0;
        if (ReadEnumValue(typeid(T), value, number, context, pointer)) field = static_cast<T>(number);
    }
    static nlohmann::json Write(const T& field, WriteContext&) {
        return WriteEnumValue(typeid(T), static_cast<int>(field));
    }
};

template <>
struct Codec<Vector2> : PlainCopy<Vector2> {
    static void Read(Vector2& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        float v[2];
        // v starts out uninitialised, so it may be read only when ReadFloats returns true;
        // otherwise the field keeps its old value.
        if (ReadFloats(value, v, 2, context, pointer)) field = Vector2(v[0], v[1]);
    }
    static nlohmann::json Write(const Vector2& field, WriteContext&) { return {field.x, field.y}; }
};

template <>
struct Codec<Vector3> : PlainCopy<Vector3> {
    static void Read(Vector3& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        float v[3];
        if (ReadFloats(value, v, 3, context, pointer)) field = Vector3(v[0], v[1], v[2]);
    }
    static nlohmann::json Write(const Vector3& field, WriteContext&) { return {field.x, field.y, field.z}; }
};

template <>
struct Codec<Vector4> : PlainCopy<Vector4> {
    static void Read(Vector4& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        float v[4];
        if (ReadFloats(value, v, 4, context, pointer)) field = Vector4(v[0], v[1], v[2], v[3]);
    }
    static nlohmann::json Write(const Vector4& field, WriteContext&) {
        return {field.x, field.y, field.z, field.w};
    }
};

/// [x, y, z] Euler degrees or [x, y, z, w].
void ReadRotation(Quaternion& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer);

template <>
struct Codec<Quaternion> : PlainCopy<Quaternion> {
    static void Read(Quaternion& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        ReadRotation(field, value, context, pointer);
    }
    // The four-number form is written, never Euler degrees, so saving needs no conversion to
    // angles.
    static nlohmann::json Write(const Quaternion& field, WriteContext&) {
        return {field.x, field.y, field.z, field.w};
    }
};

/// [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
void ReadColor(Color& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer);

template <>
struct Codec<Color> : PlainCopy<Color> {
    static void Read(Color& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        ReadColor(field, value, context, pointer);
    }
    static nlohmann::json Write(const Color& field, WriteContext&) { return {field.r, field.g, field.b, field.a}; }
};

template <class T>
struct Codec<Ref<T>> {
    // The reference may be resolved after this call has returned, so the callback keeps the
    // address of the field. The field must therefore stay in place until then.
    static void Read(Ref<T>& field, const nlohmann::json& value, ReadContext& context, const std::string& pointer) {
        Ref<T>* target = &field;
        ReadReference(
            value, context, pointer,
            [target](Object* object) {
                if (!object) {
                    target->Reset();
                    return true;
                }
                // The cast checks the real type of the object. On a mismatch the callback returns
                // false and the field stays unchanged; typeid(T).name() tells ReadReference which
                // type was wanted.
                T* typed = dynamic_cast<T*>(object);
                if (!typed) return false;
                target->Reset(typed);
                return true;
            },
            typeid(T).name());
    }
    static nlohmann::json Write(const Ref<T>& field, WriteContext& context) {
        return WriteReference(dynamic_cast<const Object*>(field.Get()), context);
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, CopyContext& context) {
        T* original = source.Get();
        if (!original) {
            target.Reset();
            return;
        }
        // remap works on a mutable Object*, hence the const_cast. It names the object that the
        // copy should refer to; if that is null or not a T, the cast gives null and so the target
        // does not keep the original.
        Object* mapped = context.remap(const_cast<Object*>(dynamic_cast<const Object*>(original)));
        target.Reset(dynamic_cast<T*>(mapped));
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& field, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        if (!value.is_array()) {
            context.Error(pointer, std::string("expected an array, found ") + JsonKind(value));
            return;
        }
        // Sized once: deferred references keep the addresses of the elements.
        field.clear();
        // Elements start out fresh, so nothing of the old contents shows through when reading one
        // fails. With the pointer "/items", the third element reports its errors under "/items/2".
        field.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            Codec<T>::Read(field[i], value[i], context, pointer + "/" + std::to_string(i));
    }
    static nlohmann::json Write(const std::vector<T>& field, WriteContext& context) {
        // Starting from an array makes an empty vector come out as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (auto& element : field) out.push_back(Codec<T>::Write(element, context));
        return out;
    }
    // Goes element by element so that Ref elements are remapped and records copied by their own
    // rules. Source and target must be different vectors, because the target is emptied first.
    static void Copy(const std::vector<T>& source, std::vector<T>& target, CopyContext& context) {
        target.clear();
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) Codec<T>::Copy(source[i], target[i], context);
    }
};

}  // namespace engine
