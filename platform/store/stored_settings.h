#pragma once
// The game's saved values (progress, upgrades, switches) under fixed keys.
// Every call goes straight to the backend: a set is stored before it returns
// and a get always sees the stored value. Main thread only.
#include <functional>
#include <string>

#include "platform/store/settings_backend.h"

namespace engine {

struct SettingsChange {
    enum class Op { Set, Delete, DeleteAll };
    Op op;
    std::string key;    // empty for DeleteAll
    StoredValue value;  // the new value for Set; int 0 otherwise
};

class StoredSettings {
public:
    StoredSettings() = delete;

    /// Not owning; the backend must outlive its use. nullptr selects the
    /// built-in memory backend.
    static void Use(SettingsBackend* backend);
    static SettingsBackend& Backend();

    /// A missing key, or one stored with another type, gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    /// A failed set or delete logs one error line and leaves the stored
    /// value as it was; it never throws.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Folds the write-ahead log into the main file (level end, pause,
    /// going to the background). Until then the log grows with every set.
    static void Checkpoint();

    /// Called after every successful set, delete and delete-all; nullptr
    /// removes it. For recording only: it must not change the settings.
    static void SetObserver(std::function<void(const SettingsChange&)> observer);
};

/// $XDG_DATA_HOME/snapjaw/settings.db, else ~/.local/share/snapjaw/settings.db.
std::string DefaultSettingsPath();

}  // namespace engine
