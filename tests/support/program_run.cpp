#include "tests/support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("snapjaw_run_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

ProgramRun RunSnapjaw(const std::string& arguments, const std::string& environment) {
    std::string errFile = TempPath("stderr.txt");
    std::string command = environment + " " + std::string(SNAPJAW_BINARY) + " " + arguments + " 2>" + errFile;
    ProgramRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

}  // namespace testsupport
