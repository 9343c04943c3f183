#pragma once
// Runs the snapjaw program as a player bot or CI would: its status, what it
// printed and what it said on standard error.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

/// `arguments` after the program, `environment` ("NAME=value ...") before it.
ProgramRun RunSnapjaw(const std::string& arguments, const std::string& environment = {});

/// A headless run of the game through the app library, with fresh
/// settings, read back as a player bot sees it.
struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;  // null without a dump

    /// The trace lines of `kind`, in order.
    std::vector<nlohmann::json> Of(const std::string& kind) const;
    /// The first line of `kind` whose fields include `fields`; null when none.
    nlohmann::json First(const std::string& kind, const nlohmann::json& fields) const;
};

/// `arguments` after "--headless --fresh --trace FILE"; `script` (JSON
/// lines) as the --input file when not empty; a dump at `dumpAt` seconds
/// when it is not negative.
GameRun RunGameHeadless(const std::vector<std::string>& arguments, const std::string& script = {},
                        double dumpAt = -1.0);

/// A file name in the temporary folder, unique to this test process.
std::string TempPath(const std::string& name);

}  // namespace testsupport
