// wildguard: play the game, run its demo, run scenario files, check its scenes.
#include <iostream>

#include "app/commands/command_line.h"

int main(int argc, char** argv) {
    return wg::runCommandLine(argc, argv, std::cout, std::cerr);
}
