// Cost of one stored-settings write and read, as a property access pays it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/memory_settings.h"
#include "platform/store/sqlite_settings.h"
#include "platform/store/stored_settings.h"

namespace {

using engine::StoredSettings;

// The game checkpoints at quiet moments; do the same, off the clock, so the
// log does not grow without bound over millions of iterations.
constexpr int kWritesPerCheckpoint = 4096;

// A fresh file in $TMPDIR (or /tmp), removed afterwards.
class TempSettingsFile {
public:
    TempSettingsFile() {
        // mkdtemp rewrites the X's in place, so the template has to be a mutable string; on
        // success pattern holds the real directory name, which becomes dir.
        std::string pattern = (std::filesystem::temp_directory_path() / "snapjaw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        std::string error;
        settings = engine::SqliteSettings::Open(dir + "/settings.db", error);
        if (!settings) errorText = error;
    }
    ~TempSettingsFile() {
        // The store goes first, so that its file is no longer open when the directory is deleted.
        // Passing ec makes remove_all report a failure there instead of throwing out of a
        // destructor.
        settings.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    std::string dir;
    std::string errorText;
    std::unique_ptr<engine::SqliteSettings> settings;
};

void RunSetInt(benchmark::State& state, bool checkpoints) {
    int i = 0;
    for (auto _ : state) {
        // The value changes on every iteration, so no write repeats the one before it.
        StoredSettings::SetInt("coins", ++i);
        // Over 10,000 iterations this runs twice, at 4096 and 8192.
        if (checkpoints && i % kWritesPerCheckpoint == 0) {
            state.PauseTiming();
            StoredSettings::Checkpoint();
            state.ResumeTiming();
        }
    }
    // Both callers hand Use the address of a local that dies when they return; detaching here
    // keeps StoredSettings from pointing at a destroyed store.
    StoredSettings::Use(nullptr);
}

void RunGetInt(benchmark::State& state) {
    // Written once before the timed loop, so each read finds the key present.
    StoredSettings::SetInt("coins", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(StoredSettings::GetInt("coins"));
    StoredSettings::Use(nullptr);
}

void BM_SqliteSetInt(benchmark::State& state) {
    TempSettingsFile file;
    if (!file.settings) {
        // SkipWithError only marks the run as failed; the return is what keeps a null store from
        // being used.
        state.SkipWithError(file.errorText.c_str());
        return;
    }
    StoredSettings::Use(file.settings.get());
    RunSetInt(state, true);
}

void BM_SqliteGetInt(benchmark::State& state) {
    TempSettingsFile file;
    if (!file.settings) {
        state.SkipWithError(file.errorText.c_str());
        return;
    }
    StoredSettings::Use(file.settings.get());
    RunGetInt(state);
}

void BM_MemorySetInt(benchmark::State& state) {
    engine::MemorySettings memory;
    StoredSettings::Use(&memory);
    RunSetInt(state, false);
}

void BM_MemoryGetInt(benchmark::State& state) {
    engine::MemorySettings memory;
    StoredSettings::Use(&memory);
    RunGetInt(state);
}

BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemorySetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
