// The room's options on the command line: the phone page written for a web host, and the faults
// of a room that cannot be opened, each named.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Program.h"
#include "support/TestEngine.h"

namespace {

TEST(RoomProgram, WritesThePageAndNamesWhatStopsTheRoom) {
    testing_support::TempDir dir;
    const std::string page = dir.File("page");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string said;  // on standard error
    } cases[] = {
        {{"--room-page", page}, 0, ""},
        {{"--room-page", "/proc/no-such-folder"}, 1, "room page: cannot make \"/proc/no-such-folder\""},
        {{"--headless", "--room", "nonsense:xx", "--scene", "juego"}, 1, "room address \"nonsense:xx\""},
        {{"--headless", "--room", "127.0.0.1:99999", "--scene", "juego"}, 1, "99999"},
        {{"--room-broker"}, 2, "option --room-broker needs a value"},
        {{"--headless", "--room-broker", "http://x/y", "--scene", "juego"}, 1, "mqtt://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunProgram(c.args, in, out, err), c.status) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
    EXPECT_TRUE(std::filesystem::exists(page + "/index.html"));
    EXPECT_TRUE(std::filesystem::exists(page + "/room.js"));
    EXPECT_FALSE(std::filesystem::exists(page + "/package.json"));
}

}  // namespace
