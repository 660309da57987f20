#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace pictures {

// Painted pictures kept between runs, so that each is painted once per version of its painters
// rather than at every start, and made only when something shows it. Each picture is one file,
// its pixels deflated, with the key it was painted under: the painters' version (a hash of their
// sources, made by the build) and the fonts they used. A missing, damaged or stale file is
// painted again and rewritten, never trusted; a folder that cannot be written only costs the
// painting.
class PictureCache {
public:
    // Paints every texture of a group over clear pixels.
    using Painter = std::function<void(const std::vector<eng::Texture*>&)>;

    // Gives `textures` (painted together by `paint`, each named as no other picture is) pixels
    // on demand: a texture's are read from its file the first time they are wanted, else the
    // group is painted and every file written. Pixels nobody wants are let go (the renderer does
    // so once uploaded) and read again when wanted.
    static void Provide(const std::vector<std::shared_ptr<eng::Texture>>& textures, Painter paint);

    // $XDG_CACHE_HOME/bombo/pictures, else $HOME/.cache/bombo/pictures, unless SetFolder chose
    // another. An empty folder keeps nothing.
    static std::string Folder();
    static void SetFolder(const std::string& folder);
    // What a file must have been painted under to be used.
    static std::string Key();
    // The file of the picture named `name`.
    static std::string PathOf(const std::string& name);
    // Bytes the folder's pictures take on disk.
    static std::uintmax_t BytesOnDisk();
};

}  // namespace pictures
