#pragma once
// The ball set templates of the game scene, one per ball type, with the shared materials that give
// a whole set its look, and the ten tubes above the drum that the sets stand in.
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {
class Scene;
class Object;
struct Material;
class Texture;
}  // namespace eng

namespace scenes {

namespace tubes {

inline constexpr int kTubes = 10;
inline constexpr int kPerTube = 10;
inline constexpr float kPitch = 0.36f;      // between tube centres, along x
inline constexpr float kLidTop = 2.42f;     // the closed lids' upper face
inline constexpr float kHeight = 3.15f;     // from the lids up
inline constexpr float kStacking = 0.305f;  // between the centres of two balls of a tube
// The funnel under the lids: its slopes end this far either side of the axis, this high, over the
// drum's opening; its sides stand this far in front of and behind the tubes' axis.
inline constexpr float kFunnelInnerX = 0.45f;
inline constexpr float kFunnelBottom = 1.5f;
inline constexpr float kFunnelHalfDepth = 0.34f;

// Where ball `slot` (0 the lowest) of tube `tube` stands.
eng::Vec3 Place(int tube, int slot);

}  // namespace tubes

// Picture-card balls go on the stand at a local scale this many times the others' (the stand's
// two scales), so their mesh is drawn that much smaller and their object that much larger: the
// same ball in the drum, and on the stand a card a little larger than a numbered ball, so its
// picture reads.
inline constexpr float kCardShowGain = 1.3f;
float CardBallScale();

struct BallSets {
    // Templates, each a root tagged "bolaPadre" standing in the tubes.
    const eng::Object* instBolaColor = nullptr;   // numbers, colour and wood looks
    const eng::Object* instBolaABC = nullptr;     // the 27 letters, colour and wood looks
    const eng::Object* instBolaCarta = nullptr;   // picture cards
    const eng::Object* instBolaCus = nullptr;     // numbers in the custom colour
    const eng::Object* instBolaABCcus = nullptr;  // letters in the custom colour
    // The same sets standing in the drum, for a recovered game (made by BuildRecoverySets).
    const eng::Object* instBolaColorR = nullptr;
    const eng::Object* instBolaABCR = nullptr;
    const eng::Object* instBolaCartaR = nullptr;
    const eng::Object* instBolaCusR = nullptr;
    // Shared by every ball of a set, so changing one changes them all.
    std::shared_ptr<eng::Material> matBolasColor, matBolasColorEmi, matBolasABC, matBolasABCemi;
    std::shared_ptr<eng::Material> matBolasABCcus;          // the custom-colour lettered set's own
    std::shared_ptr<eng::Material> matTextu63, matTextu75;  // cards 1 to 63, and the rest
    std::shared_ptr<eng::Texture> textuColor, textuColorMadera, textuColorCus;
    std::shared_ptr<eng::Texture> textuColorABC, textuMaderaABC, textuCusABC;
    std::shared_ptr<eng::Texture> textu63, textu75, textu63Oro, textu75Oro;
};

BallSets BuildBallSets(eng::Scene& scene);

struct DrumParts;
// Where `count` balls stand in the drum clear of its paddles at rest and of each other, the
// lowest first.
std::vector<eng::Vec3> PlacesInDrum(const DrumParts& drum, int count);
// The recovery variants of the numbered, lettered, picture-card and custom-colour sets, their
// balls in the drum.
void BuildRecoverySets(eng::Scene& scene, BallSets& sets, const DrumParts& drum);

struct TubeParts {
    eng::Object* tubos = nullptr;                    // the tube assembly
    eng::Object* tapaTubo[tubes::kTubes] = {};       // the lids, closed: solid and shown
    eng::Object* tapaTuboSelec[tubes::kTubes] = {};  // the selection markers, hidden
    eng::Object* frente[tubes::kTubes] = {};         // each tube's front wall, which takes a tap
    eng::Object* tapasTubos = nullptr;               // the trigger a falling ball passes
    eng::Object* panel = nullptr;                    // the volume a ball leaves when it has fallen in
};

TubeParts BuildTubes(eng::Scene& scene);

}  // namespace scenes
