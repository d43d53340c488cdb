// The real game with a file layer that fails on cue: `haulway_fault_runner FAULT N game-options...`
// runs the game as `haulway game-options...` would, with FAULT one of
//   abort-at-write N   the Nth write any SQLite file makes kills the process (SIGABRT)
//   full-after-write N every write after the Nth fails as on a full disk
//   count 0            no fault; the number of writes is printed at the end
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "support/FaultyVfs.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: haulway_fault_runner abort-at-write|full-after-write|count N game-options...\n";
        return 2;
    }
    const std::string fault = argv[1];
    const long n = std::atol(argv[2]);
    if (!testsupport::FaultyVfs::Install()) {
        std::cerr << "fault runner: cannot install the file layer\n";
        return 2;
    }
    if (fault == "abort-at-write")
        testsupport::FaultyVfs::AbortAtWrite(n);
    else if (fault == "full-after-write")
        testsupport::FaultyVfs::FailWritesAfter(n);
    else if (fault != "count")
        return 2;

    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 3, argv + argc));
    if (!parsed.line) {
        std::cerr << "fault runner: " << parsed.error << "\n";
        return 2;
    }
    const int code = RunGame(*parsed.line);
    std::cerr << "fault runner: " << testsupport::FaultyVfs::Writes() << " writes\n";
    return code;
}
