/*
 * Runs the game in two ways and collects the result. RunSnapjaw starts the built program through a
 * shell and captures its exit status and both output streams. RunGameHeadless runs the game inside
 * the test process and reads its trace and dump back from temporary files, which GameRun then
 * searches.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/game_app.h"

namespace testsupport {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("snapjaw_run_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

ProgramRun RunSnapjaw(const std::string& arguments, const std::string& environment) {
    std::string errFile = TempPath("stderr.txt");
    // The pipe carries standard output only, so standard error goes to a file that is read after
    // the program ends.
    std::string command = environment + " " + std::string(SNAPJAW_BINARY) + " " + arguments + " 2>" + errFile;
    ProgramRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    // Called once the read loop has met the end of the output. The value is a wait status, not the
    // exit code, so it has to be decoded.
    int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

std::vector<nlohmann::json> GameRun::Of(const std::string& kind) const {
    std::vector<nlohmann::json> lines;
    for (const auto& line : trace)
        if (line["k"] == kind) lines.push_back(line);
    return lines;
}

// An empty `fields` object matches the first line of the kind, as there is nothing to compare.
nlohmann::json GameRun::First(const std::string& kind, const nlohmann::json& fields) const {
    for (const auto& line : Of(kind)) {
        bool all = true;
        for (const auto& [key, value] : fields.items()) all = all && line.contains(key) && line[key] == value;
        if (all) return line;
    }
    return nullptr;
}

GameRun RunGameHeadless(const std::vector<std::string>& arguments, const std::string& script, double dumpAt) {
    const std::string tracePath = TempPath("trace.jsonl");
    const std::string inputPath = TempPath("input.jsonl");
    const std::string dumpPath = TempPath("dump.json");
    std::vector<std::string> all = {"snapjaw", "--headless", "--fresh", "--trace", tracePath};
    if (dumpAt >= 0) {
        all.insert(all.end(), {"--dump", dumpPath, "--at", std::to_string(dumpAt)});
    }
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (!script.empty()) {
        std::ofstream(inputPath) << script;
        all.insert(all.end(), {"--input", inputPath});
    }
    // Filled only when `all` is complete: the pointers refer to its strings, and a later insertion
    // could move them.
    std::vector<const char*> argv;
    for (const std::string& argument : all) argv.push_back(argument.c_str());
    GameRun run;
    snapjaw::Options options;
    std::string error;
    if (!snapjaw::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error)) {
        ADD_FAILURE() << error;
        return run;
    }
    run.status = snapjaw::RunGame(options);
    std::ifstream in(tracePath);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    // Without a dump the file does not open and `dump` stays null.
    if (std::ifstream dumped(dumpPath); dumped) run.dump = nlohmann::json::parse(dumped);
    for (const std::string& path : {tracePath, inputPath, dumpPath}) std::filesystem::remove(path);
    return run;
}

}  // namespace testsupport
