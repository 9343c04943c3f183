#pragma once
// Settings that live only as long as the process (tests, --fresh runs).
#include <string>
#include <unordered_map>

#include "platform/store/settings_backend.h"

namespace engine {

class MemorySettings final : public SettingsBackend {
public:
    std::optional<StoredValue> Read(const std::string& key) override;
    bool Write(const std::string& key, const StoredValue& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    bool Has(const std::string& key) override;

private:
    std::unordered_map<std::string, StoredValue> values;
};

}  // namespace engine
