#include "platform/store/sqlite_settings.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {

// Type codes on disk. Fixed for good, whatever the order of StoredType.
constexpr int kIntCode = 1;
constexpr int kFloatCode = 2;
constexpr int kStringCode = 3;

// The file is held from Open to close, so only Open can meet a lock (another
// copy of the game); it waits this long and then fails.
constexpr int kBusyTimeoutMs = 250;
// The log is reused from the start after each checkpoint; this trims it
// back when one long session made it large.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=262144";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Statements are prepared once; each use leaves them reset and unbound.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

std::string ReasonOf(sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    // The OS error is only meaningful for these; for others it may be stale.
    int primary = sqlite3_errcode(db) & 0xff;
    int systemError = sqlite3_system_errno(db);
    if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && systemError != 0)
        reason += std::string(" (") + std::strerror(systemError) + ")";
    return reason;
}

std::string OpenError(const std::string& path, const std::string& reason) {
    return "cannot open settings file \"" + path + "\": " + reason;
}

// Runs a one-off statement; `firstValue` gets column 0 of the first row.
bool Run(sqlite3* db, const char* sql, std::string& reason, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        reason = ReasonOf(db);
        return false;
    }
    bool first = true;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *firstValue = text ? text : "";
        }
        first = false;
    }
    if (rc != SQLITE_DONE) reason = ReasonOf(db);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

bool Configure(sqlite3* db, std::string& reason) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // One owner: the lock, once taken, stays until close, so each read and
    // write skips the file-lock system calls (a read costs a fifth) and no
    // shared-memory index is used. A second copy of the game fails to open.
    if (!Run(db, "PRAGMA locking_mode=EXCLUSIVE", reason)) return false;
    // Settings rows are small; smaller pages make each logged write cheaper
    // and grow the log a quarter as fast. Only takes effect on a new file.
    if (!Run(db, "PRAGMA page_size=1024", reason)) return false;
    std::string mode;
    // The first statement reads the header: a file that is no database fails here.
    if (!Run(db, "PRAGMA journal_mode=WAL", reason, &mode)) return false;
    if (mode != "wal") {
        reason = "cannot use a write-ahead log (journal mode stays \"" + mode + "\")";
        return false;
    }
    if (!Run(db, "PRAGMA synchronous=NORMAL", reason)) return false;
    if (!Run(db, "PRAGMA wal_autocheckpoint=0", reason)) return false;
    if (!Run(db, kJournalSizeLimit, reason)) return false;
    // The file is a few pages; checking it costs well under a millisecond and
    // turns a damaged file into an Open error instead of values that vanish.
    std::string check;
    if (!Run(db, "PRAGMA quick_check(1)", reason, &check)) return false;
    if (check != "ok") {
        // The report spans lines; errors end up as one log line.
        for (char& c : check)
            if (c == '\n') c = ' ';
        reason = "database is damaged: " + check;
        return false;
    }
    if (!Run(db, kCreateTable, reason)) return false;
    // Takes the write lock now rather than at the first set.
    return Run(db, "BEGIN EXCLUSIVE", reason) && Run(db, "COMMIT", reason);
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static: the string outlives the step, and bindings are cleared after it.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::optional<StoredValue> ValueOfRow(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 code = sqlite3_column_int64(statement, 0);
    int storage = sqlite3_column_type(statement, 1);
    switch (code) {
    case kIntCode: {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return StoredValue(std::in_place_type<int>, static_cast<int>(value));
    }
    case kFloatCode: {
        // SQLite keeps a NaN as NULL.
        if (storage == SQLITE_NULL) return StoredValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
        if (storage != SQLITE_FLOAT) return std::nullopt;
        double value = sqlite3_column_double(statement, 1);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
        return StoredValue(std::in_place_type<float>, static_cast<float>(value));
    }
    case kStringCode: {
        if (storage != SQLITE_TEXT) return std::nullopt;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        int size = sqlite3_column_bytes(statement, 1);
        if (!text) return size == 0 ? std::optional<StoredValue>(std::string()) : std::nullopt;
        return StoredValue(std::in_place_type<std::string>, text, static_cast<size_t>(size));
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string& error) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            error = OpenError(path, "cannot create directory \"" + parent.string() + "\": " + ec.message());
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string reason;
    if (rc != SQLITE_OK) {
        reason = db ? ReasonOf(db) : sqlite3_errstr(rc);
    } else if (!Configure(db, reason)) {
        rc = SQLITE_ERROR;
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        error = OpenError(path, reason);
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings(path, db));
    if (!settings->Prepare(reason)) {
        error = OpenError(path, reason);
        return nullptr;
    }
    return settings;
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db) : path(std::move(path)), db(db) {}

SqliteSettings::~SqliteSettings() {
    Checkpoint();
    sqlite3_finalize(readStatement);
    sqlite3_finalize(writeStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    sqlite3_close(db);
}

bool SqliteSettings::Prepare(std::string& error) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&readStatement, "SELECT type, value FROM settings WHERE key = ?1"},
        {&writeStatement,
         "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&deleteStatement, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM settings"},
    };
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) != SQLITE_OK) {
            error = ReasonOf(db);
            return false;
        }
    }
    return true;
}

bool SqliteSettings::Fail() {
    lastError = ReasonOf(db);
    return false;
}

std::optional<StoredValue> SqliteSettings::Read(const std::string& key) {
    StatementUse use(readStatement);
    if (BindText(readStatement, 1, key) != SQLITE_OK) {
        Fail();
        return std::nullopt;
    }
    int rc = sqlite3_step(readStatement);
    if (rc == SQLITE_ROW) return ValueOfRow(readStatement);
    if (rc != SQLITE_DONE) Fail();
    return std::nullopt;
}

bool SqliteSettings::Write(const std::string& key, const StoredValue& value) {
    StatementUse use(writeStatement);
    int rc = BindText(writeStatement, 1, key);
    if (rc == SQLITE_OK) {
        if (auto i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(writeStatement, 2, kIntCode);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(writeStatement, 3, *i);
        } else if (auto f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(writeStatement, 2, kFloatCode);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(writeStatement, 3, *f);
        } else {
            rc = sqlite3_bind_int(writeStatement, 2, kStringCode);
            if (rc == SQLITE_OK) rc = BindText(writeStatement, 3, std::get<std::string>(value));
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(writeStatement);
    return rc == SQLITE_DONE || Fail();
}

bool SqliteSettings::Delete(const std::string& key) {
    StatementUse use(deleteStatement);
    int rc = BindText(deleteStatement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(deleteStatement);
    return rc == SQLITE_DONE || Fail();
}

bool SqliteSettings::DeleteAll() {
    StatementUse use(deleteAllStatement);
    return sqlite3_step(deleteAllStatement) == SQLITE_DONE || Fail();
}

bool SqliteSettings::Has(const std::string& key) { return Read(key).has_value(); }

void SqliteSettings::Checkpoint() {
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another checkpoint is running; the next quiet moment will do.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return;
    Fail();
    Log::Error("stored settings: cannot checkpoint \"" + path + "\": " + lastError);
}

}  // namespace engine
