#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace pictures {

// Painted pictures kept between runs, so that each is painted once per version of its painters
// rather than at every start. An entry holds the pixels of a few textures and the key they were
// painted under: the painters' version (a hash of their sources, made by the build) and the
// fonts they used. A missing, damaged or stale entry is painted again and rewritten; a folder
// that cannot be written only costs the painting.
class PictureCache {
public:
    // Fills `textures`, each made at its size, from entry `name`; else runs `paint`, which paints
    // them, and keeps the result.
    static void Fill(const std::string& name, const std::vector<eng::Texture*>& textures,
                     const std::function<void()>& paint);

    // $XDG_CACHE_HOME/bombo/pictures, else $HOME/.cache/bombo/pictures, unless SetFolder chose
    // another. An empty folder keeps nothing.
    static std::string Folder();
    static void SetFolder(const std::string& folder);
    // What an entry must have been painted under to be used.
    static std::string Key();
    // The file of entry `name`.
    static std::string PathOf(const std::string& name);
};

}  // namespace pictures
