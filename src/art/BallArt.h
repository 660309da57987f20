#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/AtlasGrid.h"
#include "art/SpriteSheet.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace pictures {

// The ball looks, by their stored "TexturaBolas" value.
enum class Look { Color = 0, Wood = 1, Custom = 2 };
// The numbered balls 1 to 100, or the 27 letter balls named "1" to "27" (A to Z with Ñ after N).
enum class BallSet { Numbers = 0, Letters = 1 };

// The faces of a ball set in its three looks: one atlas per look for the balls' shared material
// (all atlases of a set share one grid, so a look is changed by swapping the texture), and the
// board pictures. Each look's two pictures are painted (or read from the cache) together when
// one of them is first wanted, and held only while they are.
class BallArt {
public:
    static constexpr int kNumbers = 100;
    static constexpr int kLetters = 27;
    static constexpr int kPictureSize = 128;  // board pictures are square
    static constexpr eng::Color kInk{0.07f, 0.07f, 0.10f, 1};

    static const BallArt& Get(BallSet set);

    BallSet set() const { return set_; }
    int count() const { return set_ == BallSet::Numbers ? kNumbers : kLetters; }
    const AtlasGrid& grid() const { return grid_; }
    // The main texture of the set's material for a look.
    const std::shared_ptr<eng::Texture>& Atlas(Look look) const { return atlas_[static_cast<int>(look)]; }
    // Board pictures: entry n is ball n, entry 0 is empty.
    const std::vector<std::shared_ptr<eng::Sprite>>& Pictures(Look look) const {
        return pictures_[static_cast<int>(look)];
    }
    const std::shared_ptr<eng::Texture>& PictureSheet(Look look) const {
        return sheets_[static_cast<int>(look)];
    }
    // The mesh of ball n, printed with its own cell (shared), at a level of detail, turned by `turn`.
    std::shared_ptr<eng::Mesh> Mesh(int ball, float radius = 0.5f, int detail = 0,
                                    eng::Quat turn = eng::Quat::Identity()) const;
    static int CellOf(int ball) { return ball - 1; }

    // Bands of fifteen as the columns of a card: 0 for 1–15 … 4 for 61–75; 5 for 76–100.
    static int Band(int number);
    static eng::Color BandColor(int number);
    static eng::Color LetterColor(int ball);
    // "A" … "N", "Ñ", "O" … "Z" for balls 1 to 27.
    static std::string Letter(int ball);
    static std::string Label(BallSet set, int ball);
    // True when the number upside down reads as another ball (6 and 9, 16 and 91, 66 and 99…),
    // so it is underlined as real balls are.
    static bool Underlined(int number);

private:
    explicit BallArt(BallSet set);
    void Prepare();
    // One look's faces into its atlas and its board pictures into its sheet.
    void PaintLook(Look look, eng::Texture& atlas, eng::Texture& sheet) const;

    BallSet set_;
    AtlasGrid grid_;
    AtlasGrid pictureGrid_;  // the board pictures' sheet, cell for cell with the atlas
    std::array<std::shared_ptr<eng::Texture>, 3> atlas_;
    std::array<std::shared_ptr<eng::Texture>, 3> sheets_;
    std::array<std::vector<std::shared_ptr<eng::Sprite>>, 3> pictures_;
};

}  // namespace pictures
