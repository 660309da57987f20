#pragma once
#include "platform/render/Texture.h"

namespace pictures {

// The game's icon, for a home screen: a numbered ball on the drum's blue, painted at any size.
// The ball keeps within the middle four fifths, the part every launcher's mask leaves whole.
class AppIcon {
public:
    static eng::Texture Paint(int size);
};

}  // namespace pictures
