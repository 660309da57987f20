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

// The picture cards of one set (normal or gold): a framed board picture per card with its
// caption, and the two textures of the card balls' materials. Cards 1 to kFirstAtlasCards are
// printed on the first ball texture, the others on the second; a card has the same cell in both
// sets, so the set is changed by swapping the two materials' textures. Painted (or read from the
// cache) when first wanted, and held only while they are.
class CardArt {
public:
    static constexpr int kPictureWidth = 128;
    static constexpr int kPictureHeight = 160;
    static constexpr int kFirstAtlasCards = 63;
    static constexpr int kSheetColumns = 10;

    static const CardArt& Get(bool gold);

    bool gold() const { return gold_; }
    int count() const;  // 100 normal cards, 101 gold
    // Board pictures: entry n is card n, entry 0 is empty.
    const std::vector<std::shared_ptr<eng::Sprite>>& Pictures() const { return pictures_; }
    const std::shared_ptr<eng::Texture>& PictureSheet() const { return sheet_; }
    // Atlas 0 holds cards 1 to 63, atlas 1 the rest (the textures of the two card materials).
    const std::shared_ptr<eng::Texture>& BallAtlas(int atlas) const { return atlas_[atlas]; }

    static int AtlasOf(int card) { return card <= kFirstAtlasCards ? 0 : 1; }
    static int CellOf(int card) { return card <= kFirstAtlasCards ? card - 1 : card - kFirstAtlasCards - 1; }
    static AtlasGrid BallGrid(int atlas);
    // The mesh of card ball n (shared; the same in both sets), at a level of detail, turned by `turn`.
    static std::shared_ptr<eng::Mesh> BallMesh(int card, float radius = 0.5f, int detail = 0,
                                               eng::Quat turn = eng::Quat::Identity());
    // The caption split into the lines it is painted on.
    static std::string CaptionLines(const std::string& caption, int pixelSize, float width);

private:
    explicit CardArt(bool gold) : gold_(gold) {}
    void Paint();
    // Every card's board picture into the sheet and its ball face into the atlases.
    void PaintCards(eng::Texture& pictures, std::array<eng::Texture*, 2> atlases) const;
    // What cards of one colour share (painted at the texture's top-left), then what each has.
    void PaintPictureBack(eng::Texture& t, eng::Color colour) const;
    void PaintPictureFront(eng::Texture& t, eng::Vec2 origin, int card) const;
    void PaintBallBack(eng::Texture& t, eng::Color colour) const;
    void PaintBallFront(eng::Texture& t, eng::Vec2 centre, float half, int card) const;

    bool gold_;
    std::vector<std::shared_ptr<eng::Sprite>> pictures_;
    std::shared_ptr<eng::Texture> sheet_;
    std::shared_ptr<eng::Texture> atlas_[2];
};

}  // namespace pictures
