#pragma once
// Values the stored settings cannot hold directly, one key each: booleans as
// the integers 1 / 0, everything else as JSON text in a string entry. Every
// call reads or writes the store at once.
//
// A stored text that is not valid JSON for the requested kind reads as the
// default, with one error line naming the key and the reason.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "utilities/prefs/prefs_json.h"

namespace Quorvel::Prefs {

class ExtendedPrefs {
public:
    ExtendedPrefs() = delete;

    /// The record that carries a list: {"list": [...]}.
    template <class T>
    struct ListWrapper {
        std::vector<T> list;
    };

    /// True only when the stored integer is exactly 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);

    static engine::Vector2 GetVector2(const std::string& key, const engine::Vector2& defaultValue = {}) {
        return Get(key, defaultValue);
    }
    static void SetVector2(const std::string& key, const engine::Vector2& value) { Set(key, value); }
    static engine::Vector3 GetVector3(const std::string& key, const engine::Vector3& defaultValue = {}) {
        return Get(key, defaultValue);
    }
    static void SetVector3(const std::string& key, const engine::Vector3& value) { Set(key, value); }
    static engine::Vector4 GetVector4(const std::string& key, const engine::Vector4& defaultValue = {}) {
        return Get(key, defaultValue);
    }
    static void SetVector4(const std::string& key, const engine::Vector4& value) { Set(key, value); }
    /// Without a default: the all-zero colour, alpha included.
    static engine::Color GetColor(const std::string& key, const engine::Color& defaultValue = engine::Color::clear()) {
        return Get(key, defaultValue);
    }
    static void SetColor(const std::string& key, const engine::Color& value) { Set(key, value); }
    static engine::Quaternion GetQuaternion(const std::string& key,
                                            const engine::Quaternion& defaultValue = engine::Quaternion::identity()) {
        return Get(key, defaultValue);
    }
    static void SetQuaternion(const std::string& key, const engine::Quaternion& value) { Set(key, value); }

    template <class T>
    static std::vector<T> GetList(const std::string& key, std::vector<T> defaultValue = {}) {
        return Get(key, ListWrapper<T>{std::move(defaultValue)}).list;
    }
    template <class T>
    static void SetList(const std::string& key, std::vector<T> value) {
        Set(key, ListWrapper<T>{std::move(value)});
    }

    /// Records: types registered with engine::RegisterType.
    template <class T>
    static T GetObject(const std::string& key, const T& defaultValue = T{}) {
        return Get(key, defaultValue);
    }
    template <class T>
    static void SetObject(const std::string& key, const T& value) {
        Set(key, value);
    }

    /// The general form behind every text-stored kind: a missing key gives
    /// `defaultValue`, written as JSON and read back.
    template <class T>
    static T Get(const std::string& key, const T& defaultValue) {
        T value = defaultValue;
        std::string reason;
        const nlohmann::json json = Parse(key, Text(defaultValue));
        if (json.is_discarded()) {
            ReportBad(key, "not JSON");
            return defaultValue;
        }
        if (!PrefsJson<T>::Read(json, value, reason)) {
            ReportBad(key, reason);
            return defaultValue;
        }
        return value;
    }
    template <class T>
    static void Set(const std::string& key, const T& value) {
        Store(key, PrefsJson<T>::Write(value));
    }

private:
    template <class T>
    static std::string Text(const T& value) {
        return Dump(PrefsJson<T>::Write(value));
    }
    /// Never throws: text that is not UTF-8 is written with replacement characters.
    static std::string Dump(const nlohmann::json& json);
    /// The stored text of `key` (or `defaultText`) as JSON; a discarded
    /// value when the text is not JSON.
    static nlohmann::json Parse(const std::string& key, const std::string& defaultText);
    /// Stores nothing for null (a record type that is not registered, reported already).
    static void Store(const std::string& key, const nlohmann::json& json);
    static void ReportBad(const std::string& key, const std::string& reason);
};

template <class T>
struct PrefsJson<ExtendedPrefs::ListWrapper<T>> {
    static nlohmann::json Write(const ExtendedPrefs::ListWrapper<T>& value) {
        return nlohmann::json{{"list", PrefsJson<std::vector<T>>::Write(value.list)}};
    }
    static bool Read(const nlohmann::json& json, ExtendedPrefs::ListWrapper<T>& out, std::string& reason) {
        if (!json.is_object() || !json.contains("list")) {
            reason = "expected an object with a \"list\" array";
            return false;
        }
        return PrefsJson<std::vector<T>>::Read(json["list"], out.list, reason);
    }
};

}  // namespace Quorvel::Prefs
