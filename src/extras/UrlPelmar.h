#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The invitation to the sister game.
class UrlPelmar : public eng::Behaviour<UrlPelmar> {
public:
    static void Register(reg::Registry& r);
};
