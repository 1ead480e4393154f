#pragma once
// The wildguard command line: reads the words, runs the command they name and returns the exit
// status. Errors and help go to err and out; main() only hands over its arguments.
#include <ostream>

namespace wg {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace wg
