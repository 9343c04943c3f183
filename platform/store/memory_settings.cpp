/*
 * Keeps settings in a hash map, so writes and deletes cannot report failure and nothing outlasts
 * the object.
 */
#include "platform/store/memory_settings.h"

namespace engine {

std::optional<StoredValue> MemorySettings::Read(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemorySettings::Write(const std::string& key, const StoredValue& value) {
    // Replaces the value of an existing key, even when the new one has another type.
    values.insert_or_assign(key, value);
    return true;
}

bool MemorySettings::Delete(const std::string& key) {
    values.erase(key);
    return true;
}

bool MemorySettings::DeleteAll() {
    values.clear();
    return true;
}

bool MemorySettings::Has(const std::string& key) { return values.count(key) != 0; }

}  // namespace engine
