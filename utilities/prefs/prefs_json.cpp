/*
 * Does the JSON work that needs no template: single floats, objects of named floats, and
 * registered records. The PrefsJson specializations in the header call in here with plain arrays
 * or a type_info and an untyped pointer. Failures travel back as false plus a reason, which ends
 * up in the one error line ExtendedPrefs logs; only writing an unregistered record logs by itself.
 */
#include "utilities/prefs/prefs_json.h"

#include <cmath>

#include "platform/core/data_context.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace Quorvel::Prefs::json_detail {

// JSON has no literal for NaN or the infinities, and the library would dump them as null, which
// ReadFloat refuses; the strings keep them readable.
nlohmann::json WriteFloat(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool ReadFloat(const nlohmann::json& value, double& out) {
    // Integers count as numbers too, so a hand-written 1 is as good as 1.0.
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "NaN")
        out = std::numeric_limits<double>::quiet_NaN();
    else if (text == "Infinity")
        out = std::numeric_limits<double>::infinity();
    else if (text == "-Infinity")
        out = -std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

// Members not listed in `names` are ignored. On failure the entries of `out` before the bad one
// are already filled, so the caller must discard the whole array.
bool ReadFloatFields(const nlohmann::json& object, const char* const* names, float* out, int count,
                     std::string& reason) {
    if (!object.is_object()) {
        reason = "expected an object";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        auto it = object.find(names[i]);
        double value = 0.0;
        if (it == object.end() || !ReadFloat(*it, value)) {
            reason = std::string("expected a number field \"") + names[i] + "\"";
            return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}

nlohmann::json WriteFloatFields(const char* const* names, const float* values, int count) {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < count; ++i) out[names[i]] = WriteFloat(values[i]);
    return out;
}

bool WriteRecord(const std::type_info& type, const void* value, nlohmann::json& out) {
    const engine::TypeInfo* info = engine::FindRecordType(type);
    if (!info) {
        // `out` is left as it was; PrefsJson::Write passes in a null and so returns null, which
        // Store skips.
        engine::Log::Error(std::string("ExtendedPrefs: type ") + type.name() + " is not registered; nothing stored");
        return false;
    }
    engine::WriteContext context;  // references are written as null
    out = engine::WriteRecord(*info, value, context);
    return true;
}

bool ReadRecord(const std::type_info& type, void* value, const nlohmann::json& json, std::string& reason) {
    const engine::TypeInfo* info = engine::FindRecordType(type);
    if (!info) {
        reason = std::string("type ") + type.name() + " is not registered";
        return false;
    }
    engine::ReadContext context("stored settings", nullptr);
    engine::ReadRecord(*info, value, json, context, "");
    // ReadRecord gathers its errors in the context instead of returning them. Only the first is
    // passed on, and `value` may be partly filled by then, so callers read into a temporary.
    if (!context.errors().empty()) {
        const engine::DataError& first = context.errors().front();
        reason = (first.pointer.empty() ? std::string() : first.pointer + ": ") + first.reason;
        return false;
    }
    return true;
}

}  // namespace Quorvel::Prefs::json_detail
