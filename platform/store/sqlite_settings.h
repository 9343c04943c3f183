#pragma once
// Settings kept in one SQLite file. Every write is its own transaction in
// the write-ahead log and has reached the OS when Write returns, so it
// survives a crash of the game (not a power cut). The log is folded into the
// main file only by Checkpoint() and on close, never in the middle of play.
// The file is locked for this process from Open to close: a second Open of
// it, here or in another process, fails with "database is locked".
#include <memory>
#include <string>

#include "platform/store/settings_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettings final : public SettingsBackend {
public:
    /// Creates missing parent directories and the file. Returns nullptr when
    /// the file cannot be used (unreadable, not a database, damaged); `error`
    /// then names the file and the reason. Never replaces a bad file itself.
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, std::string& error);

    /// Checkpoints and closes.
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::optional<StoredValue> Read(const std::string& key) override;
    bool Write(const std::string& key, const StoredValue& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    bool Has(const std::string& key) override;
    /// Passive: never waits for other connections; logs when it fails.
    void Checkpoint() override;
    std::string LastError() const override { return lastError; }

    const std::string& Path() const { return path; }

private:
    SqliteSettings(std::string path, sqlite3* db);
    bool Prepare(std::string& error);
    bool Fail();

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* readStatement = nullptr;
    sqlite3_stmt* writeStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::string lastError;
};

}  // namespace engine
