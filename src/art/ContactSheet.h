#pragma once
#include <string>

#include "platform/render/Texture.h"

namespace pictures {

// One picture of every painted texture (ball atlases, board pictures, cards, flags, icons), for
// looking the art over.
class ContactSheet {
public:
    static eng::Texture Build();
    // False and *error naming the file when it cannot be written.
    static bool Write(const std::string& path, std::string* error);
};

}  // namespace pictures
