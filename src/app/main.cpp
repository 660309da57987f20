#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/system/Page.h"

int main(int argc, char** argv) {
    // Each line goes out as it is written, so a run that is killed keeps every line it printed.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = app::RunProgram(args, std::cin, std::cout, std::cerr);
    // A page whose game has ended without a main loop is told so (a loop tells it itself).
    eng::page::Ended(status);
    return status;
}
