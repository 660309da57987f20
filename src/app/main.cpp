#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    // Each line goes out as it is written, so a run that is killed keeps every line it printed.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunProgram(args, std::cin, std::cout, std::cerr);
}
