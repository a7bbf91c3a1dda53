#pragma once

#include <string>

namespace wex::testing {

struct ProgramRun {
    std::string output;  // everything written to standard output
    int status = -1;     // the exit status, or 128 + the signal that ended it
};

// Runs a program in the current directory with its standard input fed from a pipe holding
// the whole input, then closed, and its standard output read through another pipe.
ProgramRun runWithInput(const std::string& program, const std::string& input);

}  // namespace wex::testing
