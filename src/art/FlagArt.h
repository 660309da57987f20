#pragma once
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace pictures {

// The caller's language flags, by language row: 0 Spanish, 1 English (UK), 2 French,
// 3 Portuguese. 3:2 pictures, painted on first use.
class FlagArt {
public:
    static constexpr int kLanguages = 4;
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 100;
    static std::shared_ptr<eng::Sprite> Get(int language);
    static const std::vector<std::shared_ptr<eng::Sprite>>& All();
    static const std::shared_ptr<eng::Texture>& Sheet();
    // Paints one flag filling the texture.
    static void PaintFlag(eng::Texture& t, int language);

private:
    struct Painted;
    static const Painted& Paint();
};

}  // namespace pictures
