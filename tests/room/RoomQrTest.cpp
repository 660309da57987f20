// The room's address as a QR code, read back by a real decoder from the painted picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/render/PngFile.h"
#include "platform/render/QrCode.h"

namespace {

using eng::QrCode;

bool HaveDecoder() {
    return std::system("command -v zbarimg >/dev/null 2>&1") == 0;
}

// What zbarimg reads in the picture; empty when it reads no code.
std::string Decode(const eng::Texture& t, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bombo-qr-" + std::to_string(getpid()) + "-" + name + ".png"))
                                 .string();
    std::string why;
    EXPECT_TRUE(eng::PngFile::Write(path, t.width(), t.height(), t.pixels(), &why)) << why;
    std::string out;
    if (FILE* p = popen(
            ("zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    std::filesystem::remove(path);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(RoomQr, APhoneCameraReadsTheRoomsAddress) {
    if (!HaveDecoder()) GTEST_SKIP() << "zbarimg (Debian's zbar-tools) is not installed";
    const struct {
        std::string text;
        int size;
    } cases[] = {
        {"http://192.168.1.20:8080/?t=0123456789abcdef0123456789abcdef", 256},
        {"http://10.0.0.2:41234/?t=ffffffffffffffffffffffffffffffff", 82},  // two pixels a module
        {"http://172.16.254.254:65535/?t=" + std::string(32, '7') + "&x=" + std::string(120, 'y'), 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const std::optional<eng::Texture> t = QrCode::Paint({.text = c.text, .size = c.size}, &why);
        ASSERT_TRUE(t) << why;
        EXPECT_EQ(t->width(), c.size);
        EXPECT_EQ(t->height(), c.size);
        EXPECT_EQ(Decode(*t, std::to_string(c.size)), c.text);
        // The quiet zone: the border four modules deep is light all round.
        for (int i = 0; i < c.size; ++i)
            for (const auto& [x, y] : {std::pair{i, 0}, {i, c.size - 1}, {0, i}, {c.size - 1, i}})
                ASSERT_EQ(t->Pixel(x, y), eng::Color::White()) << x << "," << y;
    }
}

TEST(RoomQr, SaysWhenTheCodeCannotBeMade) {
    const struct {
        QrCode::Def def;
        std::string why;
    } cases[] = {
        {{.text = ""}, "nothing to say"},
        {{.text = std::string(3000, 'a')}, "3000 bytes are more than a code holds"},
        {{.text = "http://192.168.1.20:8080/?t=0123456789abcdef0123456789abcdef", .size = 30},
         "30 pixels are too few for"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(QrCode::Paint(c.def, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
