/*
 * Tests typed key-value settings over two backends, one in memory and one in an SQLite file. The
 * shared tests go through the StoredSettings facade and run once per backend, closing and
 * reopening the file to show what was really stored. The SQLite tests also work from outside: a
 * second connection plants rows and inspects copies, a file size limit makes changes fail, and a
 * killed child process shows which sets had already reached the file. The installed backend and
 * observer outlast a test body, so both fixtures reset them in TearDown. The last test covers how
 * the default file path follows from the environment.
 */
#include "platform/store/stored_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/memory_settings.h"
#include "platform/store/sqlite_settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Defaults that no stored value in these tests equals.
constexpr int kIntDefault = 777;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "default";

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "snapjaw-store-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable string. If it fails, `path`
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }

    fs::path path;
};

// A second connection, to look at or tamper with a file behind the backend.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    // SQLite usually hands back a handle even when opening fails, and that handle must be closed
    // too. Closing a null handle does nothing.
    ~RawDb() { sqlite3_close(db); }
    bool Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Column 0 of the first row as text, or nullopt on no row or error.
    std::optional<std::string> Text(const std::string& sql) {
        // Stays null if the prepare fails, and finalizing a null statement is harmless, so one
        // finalize covers each way through.
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with it, so it is copied into `result`
            // before the finalize. A row holding SQL NULL gives an empty string, which keeps it
            // apart from the nullopt of no row.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db = nullptr;
};

std::string ReadFile(const std::string& path) {
    // Binary mode on both the read and the write side keeps database bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool SameFloat(float a, float b) {
    // Two NaNs count as equal whatever their bits, since == would call them different.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells 0 from -0
}

// Used for failure messages only. A NUL byte shows as the two characters \0, and a result longer
// than 60 bytes is cut there and ends in "...".
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\0' ? "\\0"s : std::string(1, c);
    return out.size() > 60 ? out.substr(0, 60) + "..." : out;
}

// Picks the facade setter that matches the type held in the variant, so the value is stored under
// that type and passes through the installed backend.
void SetValue(const std::string& key, const StoredValue& value) {
    switch (TypeOf(value)) {
    case StoredType::Int: StoredSettings::SetInt(key, std::get<int>(value)); break;
    case StoredType::Float: StoredSettings::SetFloat(key, std::get<float>(value)); break;
    case StoredType::String: StoredSettings::SetString(key, std::get<std::string>(value)); break;
    }
}

// The value reads back through its own getter; the other two give their defaults.
void ExpectStored(const std::string& key, const StoredValue& value) {
    SCOPED_TRACE("key \"" + Printable(key) + "\"");
    EXPECT_TRUE(StoredSettings::HasKey(key));
    StoredType type = TypeOf(value);
    if (type == StoredType::Int)
        EXPECT_EQ(StoredSettings::GetInt(key, kIntDefault), std::get<int>(value));
    else
        EXPECT_EQ(StoredSettings::GetInt(key, kIntDefault), kIntDefault);
    if (type == StoredType::Float) {
        float got = StoredSettings::GetFloat(key, kFloatDefault);
        // Plain equality would fail for NaN and would let -0 pass as 0, and both are among the
        // values tested.
        EXPECT_TRUE(SameFloat(got, std::get<float>(value))) << got << " != " << std::get<float>(value);
    } else {
        EXPECT_EQ(StoredSettings::GetFloat(key, kFloatDefault), kFloatDefault);
    }
    if (type == StoredType::String)
        EXPECT_EQ(StoredSettings::GetString(key, kStringDefault), std::get<std::string>(value));
    else
        EXPECT_EQ(StoredSettings::GetString(key, kStringDefault), kStringDefault);
}

// A row that exists but cannot be used must look just the same as no row, so this also serves for
// planted bad rows.
void ExpectMissing(const std::string& key) {
    SCOPED_TRACE("key \"" + Printable(key) + "\"");
    EXPECT_FALSE(StoredSettings::HasKey(key));
    EXPECT_EQ(StoredSettings::GetInt(key, kIntDefault), kIntDefault);
    EXPECT_EQ(StoredSettings::GetFloat(key, kFloatDefault), kFloatDefault);
    EXPECT_EQ(StoredSettings::GetString(key, kStringDefault), kStringDefault);
}

struct Entry {
    std::string key;
    StoredValue value;
};

const std::vector<Entry>& Entries() {
    // Would end a quoted string and drop the table if a key or value were ever pasted into the SQL
    // text. It is used as both, and must come back as plain text.
    const std::string injection = "'); DROP TABLE settings; --";
    // The keys are all different, so no entry overwrites another. The s suffix makes a std::string
    // and keeps the bytes after an embedded NUL; without it "a\0b" would be stored as "a". The
    // keys "nul" and "nul\0key" differ only after the NUL, so a backend that treated keys as C
    // strings would mix them up.
    static const std::vector<Entry> entries = {
        {"level", 12},
        {"zero", 0},
        {"negative", -1},
        {"coins", std::numeric_limits<int>::max()},
        {"debt", std::numeric_limits<int>::min()},
        {"volume", 0.75f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", FLT_MAX},
        {"falling", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"name", "Snappy"s},
        {"empty", ""s},
        {"quotes", "say \"hi\", it's \\ fine"s},
        {"unicode", "крокодил 🐊 ワニ"s},
        {"nul", "a\0b"s},
        {"parameters", "?1 :name @x $y %s"s},
        {"long", std::string(100000, 'x')},
        {injection, injection},
        {"key with \"quotes\" and 'apostrophes'", 5},
        {"ключ 🐊", 2.5f},
        {"", "the empty key"s},
        {"nul\0key"s, 9},
    };
    return entries;
}

// ---------------------------------------------------------------------------
// Behaviour both backends share, checked through the facade.

enum class Kind { Memory, Sqlite };

class BackendTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override { Reopen(); }
    // The facade must let go of the backend before the fixture's members are destroyed. The
    // observer is removed as well, since it can refer to locals of a finished test body.
    void TearDown() override {
        StoredSettings::Use(nullptr);
        StoredSettings::SetObserver(nullptr);
    }

    // Closes and reopens the file; the memory backend simply carries on.
    void Reopen() {
        if (GetParam() == Kind::Memory) {
            // Created once and then kept, so values survive a Reopen here just as they do in the
            // file.
            if (!memory) memory = std::make_unique<MemorySettings>();
            StoredSettings::Use(memory.get());
            return;
        }
        // The order matters: detach the facade, close the old connection, then open again. While
        // the first connection lives it holds the file, and a second Open would fail with
        // "database is locked".
        StoredSettings::Use(nullptr);
        sqlite.reset();
        std::string error;
        sqlite = SqliteSettings::Open(dir.File("settings.db"), error);
        ASSERT_TRUE(sqlite) << error;
        StoredSettings::Use(sqlite.get());
    }

    TempDir dir;
    std::unique_ptr<MemorySettings> memory;
    std::unique_ptr<SqliteSettings> sqlite;
};

TEST_P(BackendTest, ValuesReadBackExactlyAndOnlyAsTheirOwnType) {
    // Everything is written before anything is read, so an entry that disturbed another one would
    // show up.
    for (const Entry& entry : Entries()) SetValue(entry.key, entry.value);
    for (const Entry& entry : Entries()) ExpectStored(entry.key, entry.value);
    // The second pass reads through a new connection, so the SQLite values must come from the
    // file.
    Reopen();
    for (const Entry& entry : Entries()) ExpectStored(entry.key, entry.value);
}

TEST_P(BackendTest, MissingAndRetypedKeysGiveDefaults) {
    ExpectMissing("never set");
    // Each set replaces value and type.
    const StoredValue steps[] = {1, 2.5f, "s"s, 3, 4.5f, 6};
    for (const StoredValue& value : steps) {
        SetValue("x", value);
        ExpectStored("x", value);
    }
    Reopen();
    ExpectStored("x", 6);
}

TEST_P(BackendTest, DeleteRemovesOneKeyAndDeleteAllRemovesEvery) {
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetFloat("b", 2.0f);
    StoredSettings::SetString("c", "three");
    LogCapture log;
    StoredSettings::DeleteKey("b");
    // Deleting a key that does not exist counts as success and logs nothing.
    StoredSettings::DeleteKey("never there");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Reopen();
    ExpectStored("a", 1);
    ExpectMissing("b");
    ExpectStored("c", "three"s);

    StoredSettings::DeleteAll();
    Reopen();
    for (const char* key : {"a", "b", "c"}) ExpectMissing(key);
    // DeleteAll empties the store but must leave it ready for new sets.
    StoredSettings::SetInt("a", 5);
    ExpectStored("a", 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_P(BackendTest, ObserverSeesEverySuccessfulChangeAfterItIsStored) {
    struct Seen {
        SettingsChange change;
        bool storedWhenSeen;
    };
    std::vector<Seen> seen;
    StoredSettings::SetObserver([&](const SettingsChange& change) {
        // Asks the store during the callback: a key just set must already be there, and a deleted
        // one must already be gone.
        seen.push_back({change, StoredSettings::HasKey(change.key)});
    });
    StoredSettings::SetInt("coins", 3);
    StoredSettings::SetFloat("volume", 0.5f);
    StoredSettings::SetString("name", "Snappy");
    StoredSettings::DeleteKey("coins");
    StoredSettings::DeleteAll();

    using Op = SettingsChange::Op;
    // Deletes carry the int 0 as their value, and DeleteAll has an empty key as well, because no
    // single entry is meant.
    const Seen expected[] = {
        {{Op::Set, "coins", 3}, true},       {{Op::Set, "volume", 0.5f}, true},
        {{Op::Set, "name", "Snappy"s}, true}, {{Op::Delete, "coins", 0}, false},
        {{Op::DeleteAll, "", 0}, false},
    };
    // Must stop the test on a mismatch, because the loop uses the index of `seen` to read
    // `expected`.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].change.op, expected[i].change.op);
        EXPECT_EQ(seen[i].change.key, expected[i].change.key);
        EXPECT_EQ(seen[i].change.value, expected[i].change.value);
        EXPECT_EQ(seen[i].storedWhenSeen, expected[i].storedWhenSeen);
    }
}

// The last argument names the runs, so a failure reads as ".../Memory" or ".../Sqlite" instead of
// a number.
INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

// ---------------------------------------------------------------------------
// The SQLite file itself.

class SqliteSettingsTest : public testing::Test {
protected:
    void TearDown() override {
        StoredSettings::Use(nullptr);
        StoredSettings::SetObserver(nullptr);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The caller may
    // therefore get null and has to check before using the result.
    std::unique_ptr<SqliteSettings> OpenOrFail(const std::string& path) {
        std::string error;
        auto settings = SqliteSettings::Open(path, error);
        EXPECT_TRUE(settings) << error;
        return settings;
    }

    TempDir dir;
};

TEST_F(SqliteSettingsTest, OpenCreatesMissingDirectories) {
    std::string path = dir.File("a/b/c/settings.db");
    auto settings = OpenOrFail(path);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->Write("level", 3));
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(SqliteSettingsTest, OpenFailsOnUnusableFilesNamingFileAndReason) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void(const std::string&)> prepare;
        const char* reason;
    };
    // Keeps the first connection alive after `prepare` returns, so the file is still held when the
    // loop tries to open it.
    std::unique_ptr<SqliteSettings> holder;
    const Case cases[] = {
        {"not a database", dir.File("text.db"),
         [](const std::string& path) { WriteFile(path, std::string(8192, 'z')); }, "file is not a database"},
        {"damaged page", dir.File("damaged.db"),
         [this](const std::string& path) {
             {
                 // The inner block closes the database before its bytes are read, so the rows are
                 // in the main file and not in a separate log. 300 values of 200 bytes make about
                 // 60,000 bytes, well past the range overwritten below.
                 auto settings = OpenOrFail(path);
                 for (int i = 0; i < 300; ++i) settings->Write("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 8192u);
             // Clobber b-tree pages, leaving the file header valid.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
             WriteFile(path, bytes);
         },
         "database is damaged"},
        {"directory", dir.File("folder.db"), [](const std::string& path) { fs::create_directories(path); },
         "unable to open database file"},
        {"open elsewhere", dir.File("held.db"), [&](const std::string& path) { holder = OpenOrFail(path); },
         "database is locked"},
        {"parent is a file", dir.File("blocker/settings.db"),
         [this](const std::string&) { WriteFile(dir.File("blocker"), "x"); }, "cannot create directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(c.path);
        // Taken after `prepare`, so it holds the bad file exactly as Open will find it. Cases
        // without a regular file at the path skip the comparison.
        std::string before = fs::is_regular_file(c.path) ? ReadFile(c.path) : "";
        std::string error;
        EXPECT_EQ(SqliteSettings::Open(c.path, error), nullptr);
        // The message must quote the full path, give the reason and fit on one line.
        EXPECT_NE(error.find("\"" + c.path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        if (fs::is_regular_file(c.path)) {
            EXPECT_EQ(ReadFile(c.path), before) << "the bad file was changed";
        }
    }
}

TEST_F(SqliteSettingsTest, RowsOfUnknownTypeOrWrongStorageReadAsMissing) {
    std::string path = dir.File("settings.db");
    // The returned backend is a temporary: it creates the table and closes again at the end of
    // this statement, which frees the file for the raw connection.
    OpenOrFail(path);
    // Each pair is a key and the SQL for its type and value columns, where type 1 is int, 2 is
    // float and 3 is string. 1099511627776 is 2^40, too big for a 32-bit int, and 1e300 is far
    // above the largest float, about 3.4e38.
    const char* badRows[][2] = {
        {"unknown type", "9, 1"},          {"type as text", "'x', 1"},
        {"int as text", "1, '12'"},        {"int as real", "1, 1.5"},
        {"int beyond 32 bits", "1, 1099511627776"},
        {"int as null", "1, NULL"},        {"float as text", "2, '2.5'"},
        {"float beyond float", "2, 1e300"}, {"string as int", "3, 7"},
        {"string as blob", "3, x'41'"},
    };
    {
        RawDb raw(path);
        // Shows that a well-formed row planted by hand does read back, so the others fail because
        // of their contents and not because of how they were inserted.
        ASSERT_TRUE(raw.Exec("INSERT INTO settings VALUES('good', 1, 5)"));
        for (auto& row : badRows)
            ASSERT_TRUE(raw.Exec("INSERT INTO settings VALUES('"s + row[0] + "', " + row[1] + ")")) << row[0];
    }
    auto settings = OpenOrFail(path);
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    ExpectStored("good", 5);
    for (auto& row : badRows) ExpectMissing(row[0]);
    // A set repairs the entry.
    StoredSettings::SetFloat("unknown type", 1.5f);
    ExpectStored("unknown type", 1.5f);
}

TEST_F(SqliteSettingsTest, WritesStayInTheLogUntilCheckpoint) {
    std::string path = dir.File("settings.db");
    std::string copy = dir.File("copy.db");
    auto settings = OpenOrFail(path);
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    // More pages than the default automatic checkpoint would allow.
    for (int i = 0; i < 1500; ++i) StoredSettings::SetInt("coins", i);
    // Copies only the main file, without its log, and so sees what a checkpoint has moved there.
    // The copy is read because the backend still holds the original. Any log left beside the copy
    // by an earlier call is removed, or SQLite could replay it into the answer.
    auto coinsInMainFile = [&]() {
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        fs::remove(copy + "-wal");
        return RawDb(copy).Text("SELECT value FROM settings WHERE key = 'coins'");
    };
    // Text gives nullopt for a missing row and for a missing table alike, so this holds whether or
    // not the table itself has reached the main file.
    EXPECT_EQ(coinsInMainFile(), std::nullopt);
    StoredSettings::Checkpoint();
    // 1499 is the last value the loop set.
    EXPECT_EQ(coinsInMainFile(), "1499");
}

// Files may not grow past `bytes` while it lives: the disk is "full".
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        // Ignored before the limit drops: a write past the limit raises SIGXFSZ, which by default
        // ends the process. With the signal ignored the write returns an error instead, and that
        // is what the test needs.
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit limit = oldLimit;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // Undone in reverse, so the signal is still ignored for as long as the small limit
        // applies.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit oldLimit{};
    void (*oldHandler)(int) = nullptr;
};

TEST_F(SqliteSettingsTest, FailedChangesLogOneErrorAndKeepTheStoredValue) {
    auto settings = OpenOrFail(dir.File("settings.db"));
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    // Set before the observer is installed, so it does not count towards `observed`.
    StoredSettings::SetInt("coins", 10);
    int observed = 0;
    StoredSettings::SetObserver([&](const SettingsChange&) { ++observed; });

    struct Case {
        std::function<void()> change;
        std::string line;
    };
    const Case cases[] = {
        {[] { StoredSettings::SetInt("coins", 11); }, "stored settings: cannot write \"coins\": disk I/O error"},
        {[] { StoredSettings::DeleteKey("coins"); }, "stored settings: cannot delete \"coins\": disk I/O error"},
        {[] { StoredSettings::DeleteAll(); }, "stored settings: cannot delete all keys: disk I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        {
            // The limit covers just the one change, so test output and the reads that follow run
            // under the normal limit.
            ScopedFileSizeLimit full(1);
            c.change();
        }
        // Counts lines of any level, so a second message about the same failure would be caught
        // too.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        ExpectStored("coins", 10);
    }
    // None of the three failed changes may reach the observer.
    EXPECT_EQ(observed, 0);

    // Once there is room again, sets work.
    LogCapture log;
    StoredSettings::SetInt("coins", 12);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(observed, 1);
    settings.reset();
    settings = OpenOrFail(dir.File("settings.db"));
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    // Read through a new connection, so the set made after the failures is known to be in the
    // file.
    ExpectStored("coins", 12);
}

// Reads whole ints from the pipe until `wanted` are in or the writer is gone.
void ReadReports(int fd, size_t wanted, std::vector<int>& reports) {
    // A read can end in the middle of an int, so the leftover bytes wait here for the next one.
    // With 4-byte ints, 10 bytes give two values and keep 2 bytes.
    std::vector<char> pending;
    char buffer[4096];
    // `wanted` is a minimum: one read can bring in many ints, and all the whole ones are kept.
    while (reports.size() < wanted) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Zero means that no write end is open any more; an error other than an interrupted call
        // ends the loop as well.
        if (got <= 0) break;
        pending.insert(pending.end(), buffer, buffer + got);
        size_t whole = pending.size() / sizeof(int);
        for (size_t i = 0; i < whole; ++i) {
            int value;
            // memcpy because a position in a char buffer need not be aligned for an int.
            std::memcpy(&value, pending.data() + i * sizeof(int), sizeof value);
            reports.push_back(value);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(int)));
    }
}

TEST_F(SqliteSettingsTest, EveryReturnedSetSurvivesKillingTheProcess) {
    std::string path = dir.File("settings.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Forked before the parent opens the database, since an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the child kept its read end, its writes would not fail once the parent was gone, and
        // it would block on a full pipe.
        close(fds[0]);
        std::string error;
        auto settings = SqliteSettings::Open(path, error);
        // _exit leaves without running the exit handlers or flushing the output buffers that the
        // child copied from the parent.
        if (!settings) _exit(2);
        StoredSettings::Use(settings.get());
        // Far more rounds than needed, so the child is still busy writing when it is killed.
        for (int i = 0; i < 100000000; ++i) {
            StoredSettings::SetInt("k" + std::to_string(i), i);
            // Sent only after the set has returned, so a number in the pipe is a claim that its
            // value is stored. A write this small enters a pipe whole or not at all, so the kill
            // cannot leave half a number.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        _exit(0);
    }
    // While the parent held a write end, the second ReadReports would never see the end of the
    // pipe and would hang.
    close(fds[1]);
    std::vector<int> reports;
    ReadReports(fds[0], 400, reports);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, along with its locks on the file, and collects the
    // status checked below.
    waitpid(child, &status, 0);
    // Reports already in the pipe were sent after their set returned, too.
    ReadReports(fds[0], std::numeric_limits<size_t>::max(), reports);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    ASSERT_GE(reports.size(), 400u);
    // The reports must be 0, 1, 2 and so on without a gap.
    for (size_t i = 0; i < reports.size(); ++i) ASSERT_EQ(reports[i], static_cast<int>(i));

    // Looks at the file through a plain connection before the backend opens it. The temporary
    // closes at the end of the statement, so it does not hold the file against the Open that
    // follows.
    EXPECT_EQ(RawDb(path).Text("PRAGMA integrity_check"), "ok");
    auto settings = OpenOrFail(path);
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    // The reported numbers start at 0, so the default of -1 cannot be mistaken for a stored value.
    for (int i : reports) ASSERT_EQ(StoredSettings::GetInt("k" + std::to_string(i), -1), i);
}

TEST_F(SqliteSettingsTest, UseNullptrGoesBackToTheBuiltInMemory) {
    auto settings = OpenOrFail(dir.File("settings.db"));
    ASSERT_TRUE(settings);
    StoredSettings::Use(settings.get());
    EXPECT_EQ(&StoredSettings::Backend(), settings.get());
    StoredSettings::SetInt("file", 1);
    StoredSettings::Use(nullptr);
    // A dynamic_cast on a pointer gives null for any other backend type, which makes this a type
    // check.
    EXPECT_NE(dynamic_cast<MemorySettings*>(&StoredSettings::Backend()), nullptr);
    StoredSettings::SetInt("memory", 2);
    ExpectMissing("file");
    // Asks the file backend directly, as the facade no longer leads to it.
    EXPECT_FALSE(settings->Has("memory"));
    // Clears the key left in the built-in backend, so a later test that falls back to it does not
    // find it.
    StoredSettings::DeleteAll();
}

// ---------------------------------------------------------------------------

class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name(name) {
        // Copied, because the pointer from getenv may stop being valid once the variable is
        // changed. An unset variable leaves `saved` empty, which is not the same as a variable set
        // to "".
        if (const char* value = std::getenv(name)) saved = value;
    }
    // Puts the old value back, or unsets the variable if it was not set before.
    ~ScopedEnv() { Set(saved ? saved->c_str() : nullptr); }
    void Set(const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name;
    std::optional<std::string> saved;
};

TEST(DefaultSettingsPathTest, PrefersXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* expected;
    };
    // A null entry means the variable is unset. An empty or relative XDG_DATA_HOME must give the
    // same result as an unset one, the path under HOME.
    const Case cases[] = {
        {"/data", "/data/snapjaw/settings.db"},
        {nullptr, "/home/croc/.local/share/snapjaw/settings.db"},
        {"", "/home/croc/.local/share/snapjaw/settings.db"},
        {"relative/data", "/home/croc/.local/share/snapjaw/settings.db"},
    };
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    // Fixed so that the expected paths do not depend on the user running the tests.
    home.Set("/home/croc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        xdg.Set(c.xdgDataHome);
        EXPECT_EQ(DefaultSettingsPath(), c.expected);
    }
}

}  // namespace
}  // namespace engine
