#pragma once
// Storage under the stored settings: a flat map from key to a typed value.
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// The order matches StoredType.
using StoredValue = std::variant<int, float, std::string>;
enum class StoredType { Int, Float, String };

inline StoredType TypeOf(const StoredValue& value) { return static_cast<StoredType>(value.index()); }

/// Backends are used from the main thread only.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    /// Missing, unreadable and malformed entries all read as nullopt.
    virtual std::optional<StoredValue> Read(const std::string& key) = 0;
    /// False when nothing was stored; LastError() then says why.
    virtual bool Write(const std::string& key, const StoredValue& value) = 0;
    /// Deleting a missing key succeeds.
    virtual bool Delete(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    virtual bool Has(const std::string& key) = 0;
    /// Moves the write-ahead log into the main file; call at quiet moments.
    virtual void Checkpoint() {}
    /// Reason for the most recent failed call; empty if the backend has none.
    virtual std::string LastError() const { return {}; }
};

}  // namespace engine
