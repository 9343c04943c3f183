#pragma once
// Runs the snapjaw program as a player bot or CI would: its status, what it
// printed and what it said on standard error.
#include <string>

namespace testsupport {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

/// `arguments` after the program, `environment` ("NAME=value ...") before it.
ProgramRun RunSnapjaw(const std::string& arguments, const std::string& environment = {});

/// A file name in the temporary folder, unique to this test process.
std::string TempPath(const std::string& name);

}  // namespace testsupport
