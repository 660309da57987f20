#pragma once
#include <string>

namespace eng {

// The system's own message boxes, for a player who has no terminal beside the window.
namespace dialog {

// A warning with two answers; true when the player chose `yes`.
bool Ask(const std::string& title, const std::string& message, const std::string& no, const std::string& yes);
// An error to acknowledge.
void Tell(const std::string& title, const std::string& message);

}  // namespace dialog
}  // namespace eng
