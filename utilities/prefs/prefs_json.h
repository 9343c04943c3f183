/*
 * Chooses at compile time how a type becomes JSON, through specializations of PrefsJson that each
 * offer Write and Read. Containers and enumerations hand their parts to the PrefsJson of the inner
 * type, so the kinds nest, and a type that matches no specialization falls to the primary template
 * and the type registry. Each Read fills its result only after the JSON has passed its checks, so
 * a refused value leaves the caller's object as it was. The json_detail functions carry the parts
 * that do not depend on the type.
 */
#pragma once
// How ExtendedPrefs writes each kind of value as JSON and reads it back.
// Read answers false, with `reason` set, when the JSON is not a valid value
// of the kind; it never throws. Floats read back bit for bit; the
// non-finite ones are written as "NaN", "Infinity" and "-Infinity" (a NaN
// reads back as a NaN).
//
// Kinds: bool, integers, enumerations (as integers), float, double,
// std::string, the engine's vectors, quaternion and colour (objects with
// named fields), std::vector of any kind, and records registered with
// engine::RegisterType (their stored fields by name, in the engine's field
// format).
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace Quorvel::Prefs {

namespace json_detail {
nlohmann::json WriteFloat(double value);
// Leaves `out` untouched when it answers false.
bool ReadFloat(const nlohmann::json& value, double& out);
/// Each named member of `object` as a number, in order.
bool ReadFloatFields(const nlohmann::json& object, const char* const* names, float* out, int count,
                     std::string& reason);
// Both arrays must hold at least `count` entries; names[i] labels values[i].
nlohmann::json WriteFloatFields(const char* const* names, const float* values, int count);

/// Records through the type registry; false when the type is not registered.
bool WriteRecord(const std::type_info& type, const void* value, nlohmann::json& out);
bool ReadRecord(const std::type_info& type, void* value, const nlohmann::json& json, std::string& reason);
}  // namespace json_detail

/// Records: registered types.
template <class T, class Enable = void>
struct PrefsJson {
    // Gives null for an unregistered type, since `out` starts as null and WriteRecord then leaves
    // it alone. ExtendedPrefs::Store takes that null as a sign to store nothing.
    static nlohmann::json Write(const T& value) {
        nlohmann::json out;
        json_detail::WriteRecord(typeid(T), &value, out);
        return out;
    }
    static bool Read(const nlohmann::json& json, T& out, std::string& reason) {
        // Reading goes into a fresh T because ReadRecord can fail halfway through the fields. T
        // must therefore be default constructible, and what `out` held before plays no part in the
        // result.
        T value{};
        if (!json_detail::ReadRecord(typeid(T), &value, json, reason)) return false;
        out = std::move(value);
        return true;
    }
};

template <>
struct PrefsJson<bool> {
    static nlohmann::json Write(bool value) { return value; }
    static bool Read(const nlohmann::json& json, bool& out, std::string& reason) {
        // The numbers 1 and 0 are refused here, unlike the integer form that
        // ExtendedPrefs::GetBool uses for its own keys.
        if (!json.is_boolean()) {
            reason = "expected true or false";
            return false;
        }
        out = json.get<bool>();
        return true;
    }
};

template <class T>
struct PrefsJson<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Write(T value) { return value; }
    static bool Read(const nlohmann::json& json, T& out, std::string& reason) {
        bool fits = false;
        // Unsigned must be tested first, because is_number_integer is true for unsigned numbers as
        // well. The parser keeps non-negative integers as unsigned, so values above the long long
        // range are still compared correctly. For a signed 8-bit type 127 fits, while 200 fails
        // here and -129 fails in the signed branch. A number written as 3.0 is a float to the
        // library and fits neither branch.
        if (json.is_number_unsigned())
            fits = json.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
        else if (json.is_number_integer())
            fits = json.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                   json.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max());
        if (!fits) {
            reason = "expected an integer in range";
            return false;
        }
        out = json.get<T>();
        return true;
    }
};

template <class T>
struct PrefsJson<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // A float widens to double without loss, so 0.1f is stored as 0.10000000149011612 and narrows
    // back to the same float in Read.
    static nlohmann::json Write(T value) { return json_detail::WriteFloat(value); }
    static bool Read(const nlohmann::json& json, T& out, std::string& reason) {
        double value = 0.0;
        if (!json_detail::ReadFloat(json, value)) {
            reason = "expected a number";
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
};

template <class T>
struct PrefsJson<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Number = std::underlying_type_t<T>;
    // Stores the number and not the enumerator's name, so renumbering the enumerators changes what
    // stored values mean.
    static nlohmann::json Write(T value) { return static_cast<Number>(value); }
    static bool Read(const nlohmann::json& json, T& out, std::string& reason) {
        Number number{};
        // Only the range of the underlying type is checked: with an unsigned 8-bit one, 255 passes
        // and 256 is refused. A number that no enumerator has is therefore accepted.
        if (!PrefsJson<Number>::Read(json, number, reason)) return false;
        out = static_cast<T>(number);
        return true;
    }
};

template <>
struct PrefsJson<std::string> {
    static nlohmann::json Write(const std::string& value) { return value; }
    static bool Read(const nlohmann::json& json, std::string& out, std::string& reason) {
        if (!json.is_string()) {
            reason = "expected a string";
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
};

/// A value type stored as an object of named float fields.
template <class T, int N>
struct FloatFieldsJson {
    // Traits is the PrefsJson<T> that derives from this base and supplies names, Get and Set. It
    // is still incomplete when the base is instantiated, which works because these bodies are
    // instantiated only when used. N must equal the number of names and of floats that Get fills
    // and Set reads.
    static nlohmann::json Write(const T& value) {
        float values[N];
        Traits::Get(value, values);
        return json_detail::WriteFloatFields(Traits::names, values, N);
    }
    static bool Read(const nlohmann::json& json, T& out, std::string& reason) {
        float values[N];
        // The floats are collected first and handed to Set only when every field was found, so a
        // missing field cannot leave `out` half changed.
        if (!json_detail::ReadFloatFields(json, Traits::names, values, N, reason)) return false;
        Traits::Set(out, values);
        return true;
    }

private:
    using Traits = PrefsJson<T>;
};

template <>
struct PrefsJson<engine::Vector2> : FloatFieldsJson<engine::Vector2, 2> {
    // The names are the member names in the stored text, and their order must match the indexes in
    // Get and Set. Renaming one makes values stored earlier unreadable.
    static constexpr const char* names[] = {"x", "y"};
    static void Get(const engine::Vector2& v, float* out) { out[0] = v.x, out[1] = v.y; }
    static void Set(engine::Vector2& v, const float* in) { v = {in[0], in[1]}; }
};

template <>
struct PrefsJson<engine::Vector3> : FloatFieldsJson<engine::Vector3, 3> {
    // Text stored from a Vector3 also reads as a Vector2, with z ignored; the other way round
    // fails for want of "z".
    static constexpr const char* names[] = {"x", "y", "z"};
    static void Get(const engine::Vector3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static void Set(engine::Vector3& v, const float* in) { v = {in[0], in[1], in[2]}; }
};

template <>
struct PrefsJson<engine::Vector4> : FloatFieldsJson<engine::Vector4, 4> {
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    static void Get(const engine::Vector4& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
    static void Set(engine::Vector4& v, const float* in) { v = {in[0], in[1], in[2], in[3]}; }
};

template <>
struct PrefsJson<engine::Quaternion> : FloatFieldsJson<engine::Quaternion, 4> {
    // The same names as Vector4, so the text of either reads as the other. The four numbers are
    // taken as they stand, without normalizing.
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    static void Get(const engine::Quaternion& q, float* out) { out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; }
    static void Set(engine::Quaternion& q, const float* in) { q = {in[0], in[1], in[2], in[3]}; }
};

template <>
struct PrefsJson<engine::Color> : FloatFieldsJson<engine::Color, 4> {
    // Channels are not clamped, so values above 1 are kept.
    static constexpr const char* names[] = {"r", "g", "b", "a"};
    static void Get(const engine::Color& c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static void Set(engine::Color& c, const float* in) { c = {in[0], in[1], in[2], in[3]}; }
};

template <class T>
struct PrefsJson<std::vector<T>> {
    static nlohmann::json Write(const std::vector<T>& value) {
        // Starting from an explicit array makes an empty vector come out as [] and not as null,
        // which Read would refuse.
        nlohmann::json out = nlohmann::json::array();
        for (const T& element : value) out.push_back(PrefsJson<T>::Write(element));
        return out;
    }
    static bool Read(const nlohmann::json& json, std::vector<T>& out, std::string& reason) {
        if (!json.is_array()) {
            reason = "expected an array";
            return false;
        }
        // One bad element refuses the whole list, and `out` keeps its old content because the
        // elements are built in this temporary.
        std::vector<T> values(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!PrefsJson<T>::Read(json[i], values[i], reason)) {
                // Puts the position in front of the inner reason: [1, 2, "x"] read as integers
                // gives "element 2: expected an integer in range". Nested vectors add one such
                // prefix per level.
                reason = "element " + std::to_string(i) + ": " + reason;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
};

}  // namespace Quorvel::Prefs
