#pragma once
// Files the program writes for the player (pictures, cards): written whole through a temporary file
// beside the target and renamed over it only once every write and the close have landed, so a full
// disk leaves the old file (or none) rather than a file cut short that reads as good.
#include <string>
#include <string_view>

namespace eng {

// False and *error naming the file and the cause when it cannot be written. A path that is neither
// absent nor a regular file (a folder, a FIFO, a device), or a link to one, is refused untouched.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace eng
