#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The whole `bombo` program: reads the command line (without the program's name), runs the game
// and returns the exit status. Results go to `out`, messages to `err`.
int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
