#pragma once

#include <string>
#include <vector>

namespace wex::test_support {

struct ProgramRun {
    std::string output;  // everything written to standard output
    std::string errors;  // everything written to standard error
    int status = -1;     // the exit status, or 128 + the signal that ended it
};

// Runs a program in the current directory with its standard input fed from a pipe holding
// the whole input, then closed, and its standard output and error read through pipes.
ProgramRun runWithInput(const std::string& program, const std::string& input,
                        const std::vector<std::string>& arguments = {});

}  // namespace wex::test_support
