/*
 * Moves booleans and JSON text between the stored settings and the header's templates, which do
 * the conversion by type.
 */
#include "utilities/prefs/extended_prefs.h"

#include "platform/core/log.h"
#include "platform/store/stored_settings.h"

namespace Quorvel::Prefs {

bool ExtendedPrefs::GetBool(const std::string& key, bool defaultValue) {
    // The default passes through the same comparison, so a stored 2 reads as false even when the
    // default is true.
    return engine::StoredSettings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ExtendedPrefs::SetBool(const std::string& key, bool value) { engine::StoredSettings::SetInt(key, value ? 1 : 0); }

nlohmann::json ExtendedPrefs::Parse(const std::string& key, const std::string& defaultText) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which Get tests for.
    return nlohmann::json::parse(engine::StoredSettings::GetString(key, defaultText), nullptr, false);
}

std::string ExtendedPrefs::Dump(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ExtendedPrefs::Store(const std::string& key, const nlohmann::json& json) {
    // Returning here leaves whatever the key held before, instead of overwriting it with the text
    // "null".
    if (json.is_null()) return;
    engine::StoredSettings::SetString(key, Dump(json));
}

void ExtendedPrefs::ReportBad(const std::string& key, const std::string& reason) {
    engine::Log::Error("ExtendedPrefs: stored value \"" + key + "\" is not valid (" + reason + "); using the default");
}

}  // namespace Quorvel::Prefs
