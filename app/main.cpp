/*
 * Parses the arguments, then prints the usage line for --help or runs the game; a parse error goes
 * to standard error with exit status 2.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    snapjaw::Options options;
    std::string error;
    if (!snapjaw::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "snapjaw: %s\n%s\n", error.c_str(), snapjaw::UsageLine());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", snapjaw::UsageLine());
        return 0;
    }
    return snapjaw::RunGame(options);
}
