// The players' room on the television: the board window shows the room's QR code, which a phone's
// camera reads, and the banner of a claim the game confirmed, the name as plain text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/App.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "cards/Card.h"
#include "control/PantallaTablero.h"
#include "control/SalaJugadores.h"
#include "platform/net/RoomHost.h"
#include "platform/net/RoomJson.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "room/RoomPhones.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// Reads the code by running zbarimg in a shell and joining what it prints, with the trailing
// newlines taken off so the result can be compared with the URL directly. Its error output is
// dropped and its exit status ignored, so an empty string is all the caller sees when nothing was
// decoded.
std::string Decode(const std::string& png) {
    std::string out;
    if (FILE* p = popen(("zbarimg --quiet --raw " + png + " 2>/dev/null").c_str(), "r")) {
        for (char buf[256]; std::fgets(buf, sizeof buf, p);) out += buf;
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(RoomBoardWindow, ShowsTheRoomsCodeAndAConfirmedBingo) {
    TempDir dir;
    // Port 0 lets the system pick a free port, so the real one is known only after Open and is
    // taken from Url() below.
    std::unique_ptr<eng::RoomHost> room =
        eng::RoomHost::Make({.listen = "127.0.0.1:0", .pageDir = BOMBO_SOURCE_DIR "/web/room"});
    std::string why;
    ASSERT_TRUE(room->Open(&why)) << why;
    scenes::RegisterComponents();
    app::App::Config c;
    c.storePath = dir.File("store.db");
    c.scene = "juego";
    c.seed = 5;
    c.headless = true;
    c.pictures = true;
    c.windows = {"board"};
    // The setup runs with a reference to `room`, and the service it provides is built on the same
    // object. `room` is declared before `app` and so destroyed after it; keep that order.
    c.setup = [&room](eng::Engine& e) {
        scenes::RegisterScenes(e);
        e.Provide<eng::RoomService>(std::make_unique<eng::RoomService>(*room));
    };
    app::App app(c);
    ASSERT_EQ(app.Open(&why), app::App::OpenResult::Ok) << why;
    std::ostringstream out, err;
    app::ScriptDriver driver(app, out, err);
    // Balls 1 to 15 drawn: every card's column B is complete.
    ASSERT_EQ(driver.Run(app::Script::Parse("press canvasBolas/btnTeclado\n"
                                            "wait 0.5\n"
                                            "press canvasBolasUI/zonaTeclado/teclado/btnHasta\n"
                                            "press canvasBolasUI/zonaTeclado/teclado/btn1\n"
                                            "press canvasBolasUI/zonaTeclado/teclado/btn5\n"
                                            "press canvasBolasUI/zonaTeclado/teclado/btnIntro\n"
                                            "until store.Publicidad == 2 within 0.1\n"
                                            "press canvasBolasUI/zonaTeclado/teclado/btnIntro\n"
                                            "until PanelBolas.numeroBolasSalen == 15 within 90\n"
                                            "wait 6\n"
                                            "press canvasUI/btnAuto\n"
                                            "until CanvasUI.cuentaBolas == 15 within 400\n",
                                            "room")),
              0)
        << err.str();
    PantallaTablero& pantalla = *PantallaTablero::instancia;
    SalaJugadores& sala = *app.scene()->FindComponent<SalaJugadores>();
    ASSERT_TRUE(pantalla.abierta);
    const std::string png = dir.File("tv.png");
    app.Frame();
    ASSERT_TRUE(pantalla.Captura(png, &why)) << why;
    // Only the decoding depends on zbarimg being installed. The capture above is required on every
    // machine.
    if (std::system("command -v zbarimg >/dev/null 2>&1") == 0) {
        EXPECT_EQ(Decode(png), room->Url());
    }

    // A claim made before any ball was seen, for a card that has won: in time, confirmed.
    const std::string url = room->Url();
    // The last colon of the URL stands before the port, and stoi stops at the first character that
    // is not a digit: from ":41234/?t=ab" it takes 41234. The token is everything after the three
    // characters "?t=".
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    const std::string token = url.substr(url.find("?t=") + 3);
    // The seed comes from the game's own store, so the serial belongs to the set in play. Card 2
    // is an arbitrary choice, since balls 1 to 15 complete column B on any card.
    const std::string serial = cards::SerialOf(
        *cards::ParseSeed(keys::GetText(app.store(), keys::CartonesSemilla)), *cards::LayoutFor(75), 2);
    const std::string claim =
        eng::RoomJson::Writer().Add("name", "<i>Zoe</i>").Add("serial", serial).Add("seen", 0).Text();
    // 202 only says the claim was taken in. The verdict comes later, while the game runs its
    // frames, hence the loop that follows.
    ASSERT_EQ(room_test::Exchange(port, room_test::PostClaim(token, claim)).status, 202);
    // Stops at the first frame that counts a claim and gives up after 120, so a lost claim fails
    // the next line instead of hanging the test.
    for (int i = 0; i < 120 && sala.cantos == 0; ++i) app.Frame();
    ASSERT_EQ(sala.cantos, 1);
    app.Frame();
    eng::Object* banner = pantalla.vista()->scene().Find("canvasPantalla/salaBingo");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeSelf());
    // The tags must still be there as characters, both in the text on the board and in the string
    // the room component keeps.
    EXPECT_EQ(banner->Child("texto")->Get<eng::Text>()->text, "¡Bingo! — <i>Zoe</i>");
    EXPECT_EQ(sala.bingo, "¡Bingo! — <i>Zoe</i>");
    ASSERT_TRUE(pantalla.Captura(dir.File("tv-bingo.png"), &why)) << why;
    // Without overwrite_existing, copy_file would throw on a second run, when the picture is
    // already there.
    std::filesystem::copy_file(dir.File("tv-bingo.png"),
                               std::filesystem::path(::testing::TempDir()) / "room-tv.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
