/*
 * Parses the arguments after the program name and passes the result to RunGame, whose return value
 * becomes the exit code; a failed parse exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.line) {
        std::cerr << "haulway: " << parsed.error << "\n" << Usage();
        return 2;
    }
    if (parsed.line->help) {
        std::cout << Usage();
        return 0;
    }
    return RunGame(*parsed.line);
}
