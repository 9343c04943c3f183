/*
 * Routes typed reads and writes of saved values to one backend chosen at run time, and tells an
 * observer about the changes that succeeded. The backend pointer, the fallback memory store and
 * the observer sit in one process-wide State. The typed setters share Set, the typed getters share
 * Get, and both reach the store through Backend(). Use() has to come before the first read or
 * write meant for a given backend, since switching moves no values across.
 */
#include "platform/store/stored_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/memory_settings.h"

namespace engine {
namespace {

// backend is never null: it starts at builtIn, and Use() falls back to it. The pointer aims into
// the same object, so a copied State would still point at the original's builtIn.
struct State {
    MemorySettings builtIn;
    SettingsBackend* backend = &builtIn;
    std::function<void(const SettingsChange&)> observer;
};

// Built on the first call, so settings also work when reached from another file's static
// initialiser.
State& TheState() {
    static State state;
    return state;
}

std::string ReasonOf(const SettingsBackend& backend) {
    std::string reason = backend.LastError();
    return reason.empty() ? "unknown error" : reason;
}

void Notify(SettingsChange::Op op, const std::string& key, const StoredValue& value) {
    // A copy, so the observer may replace itself.
    auto observer = TheState().observer;
    if (observer) observer(SettingsChange{op, key, value});
}

// The observer hears of a value only after the backend has taken it, so a recording holds no write
// that failed.
void Set(const std::string& key, const StoredValue& value) {
    SettingsBackend& backend = StoredSettings::Backend();
    if (!backend.Write(key, value)) {
        Log::Error("stored settings: cannot write \"" + key + "\": " + ReasonOf(backend));
        return;
    }
    Notify(SettingsChange::Op::Set, key, value);
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    std::optional<StoredValue> stored = StoredSettings::Backend().Read(key);
    if (stored) {
        // The type must match exactly, with no conversion: a key saved with SetInt as 5 and read
        // through GetFloat gives the default, not 5.0.
        if (const T* value = std::get_if<T>(&*stored)) return *value;
    }
    return defaultValue;
}

}  // namespace

void StoredSettings::Use(SettingsBackend* backend) {
    State& state = TheState();
    state.backend = backend ? backend : &state.builtIn;
}

SettingsBackend& StoredSettings::Backend() { return *TheState().backend; }

int StoredSettings::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float StoredSettings::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

// Naming the alternative fixes the stored type, which Get later compares.
void StoredSettings::SetInt(const std::string& key, int value) { Set(key, StoredValue(std::in_place_type<int>, value)); }

void StoredSettings::SetFloat(const std::string& key, float value) {
    Set(key, StoredValue(std::in_place_type<float>, value));
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    Set(key, StoredValue(std::in_place_type<std::string>, value));
}

bool StoredSettings::HasKey(const std::string& key) { return Backend().Has(key); }

void StoredSettings::DeleteKey(const std::string& key) {
    SettingsBackend& backend = Backend();
    if (!backend.Delete(key)) {
        Log::Error("stored settings: cannot delete \"" + key + "\": " + ReasonOf(backend));
        return;
    }
    Notify(SettingsChange::Op::Delete, key, StoredValue());
}

void StoredSettings::DeleteAll() {
    SettingsBackend& backend = Backend();
    if (!backend.DeleteAll()) {
        Log::Error("stored settings: cannot delete all keys: " + ReasonOf(backend));
        return;
    }
    Notify(SettingsChange::Op::DeleteAll, std::string(), StoredValue());
}

void StoredSettings::Checkpoint() { Backend().Checkpoint(); }

void StoredSettings::SetObserver(std::function<void(const SettingsChange&)> observer) {
    TheState().observer = std::move(observer);
}

std::string DefaultSettingsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, like unset ones.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/snapjaw/settings.db";
    std::string home;
    // HOME wins over the password entry, and an empty HOME counts as unset. HOME=/home/player
    // gives /home/player/.local/share/snapjaw/settings.db.
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    return home + "/.local/share/snapjaw/settings.db";
}

}  // namespace engine
