/*
 * Checks that pictures are painted once, kept on disk and read back unchanged, and that an entry
 * which cannot be used leads to painting again. Each test hands textures and a painter to the
 * cache and learns from a flag set inside the painter whether it ran. The folder and the font
 * folder are shared by the whole process, so tests that change them put them back.
 */
#include "art/PictureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/PainterVersion.h"
#include "platform/render/Font.h"
#include "support/TestEngine.h"

namespace {

using pictures::PictureCache;

// Two textures of different sizes, painted with a pattern no clear texture has.
struct Pair {
    eng::Texture a{3, 2}, b{1, 4};
    // The pointers lead into this Pair, so it must outlive the call that fills the textures.
    std::vector<eng::Texture*> all() { return {&a, &b}; }
};

void PaintPattern(Pair& p) {
    for (eng::Texture* t : p.all())
        for (int i = 0; i < t->width() * t->height() * 4; ++i)
            t->pixels()[i] = static_cast<std::uint8_t>(i * 37 + 5);
}

bool SamePixels(const eng::Texture& x, const eng::Texture& y) {
    // The sizes come first because && stops there; memcmp on textures of unequal size could read
    // past the smaller one.
    return x.width() == y.width() && x.height() == y.height() &&
           std::memcmp(x.pixels(), y.pixels(), static_cast<std::size_t>(x.width()) * x.height() * 4) == 0;
}

// A new fixture is built for each test, and with it a new temporary folder, so no test finds
// entries left by another.
class PictureCacheTest : public testing::Test {
protected:
    void SetUp() override { PictureCache::SetFolder(dir.File("pictures")); }
    void TearDown() override { PictureCache::SetFolder(saved); }

    // Fills a fresh pair from entry "pair"; returns whether it had to be painted.
    bool Fill(Pair& p) {
        bool painted = false;
        PictureCache::Fill("pair", p.all(), [&] {
            painted = true;
            PaintPattern(p);
        });
        return painted;
    }

    // Read while the fixture is being built, before SetUp changes the folder, so it holds the
    // value TearDown must restore.
    std::string saved = PictureCache::Folder();
    testing_support::TempDir dir;
};

TEST_F(PictureCacheTest, PaintsOnceThenReadsTheSamePixels) {
    Pair first, second, expected;
    // Painted directly, without the cache, so the pixels read back are compared with an
    // independent copy.
    PaintPattern(expected);
    EXPECT_TRUE(Fill(first));
    EXPECT_TRUE(std::filesystem::exists(PictureCache::PathOf("pair")));
    EXPECT_FALSE(Fill(second));
    EXPECT_TRUE(SamePixels(second.a, expected.a));
    EXPECT_TRUE(SamePixels(second.b, expected.b));
    EXPECT_NE(second.a.version(), 0u) << "read pictures are marked for upload";
}

TEST_F(PictureCacheTest, ABadOrStaleEntryIsPaintedAgainOverClearTexturesAndRewritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    } cases[] = {
        {"missing", [](const std::string& path) { std::filesystem::remove(path); }},
        {"cut short",
         [](const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) - 5);
         }},
        {"longer than its header",
         [](const std::string& path) { std::ofstream(path, std::ios::app) << "x"; }},
        {"painted under another key",
         [](const std::string& path) {
             // Opening for both reading and writing keeps the contents; an output stream alone
             // would empty the file, and the case would no longer test the key.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(12);  // the key's first character, after the magic and its length
             f.put('?');
         }},
        {"not an entry", [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "hello"; }},
    };
    Pair expected;
    PaintPattern(expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair warm;
        // Makes sure a good entry exists before it is spoiled: painted in the first round,
        // afterwards read from what the round before rewrote.
        Fill(warm);
        c.spoil(PictureCache::PathOf("pair"));
        Pair p;
        // Painting blends over what is there, so what a failed read left must be cleared first.
        bool painted = false;
        PictureCache::Fill("pair", p.all(), [&] {
            painted = true;
            for (eng::Texture* t : p.all())
                for (int i = 0; i < t->width() * t->height() * 4; ++i)
                    ASSERT_EQ(t->pixels()[i], 0) << "byte " << i;
            PaintPattern(p);
        });
        EXPECT_TRUE(painted);
        EXPECT_TRUE(SamePixels(p.a, expected.a));
        Pair again;
        EXPECT_FALSE(Fill(again)) << "the entry was rewritten";
    }
}

TEST_F(PictureCacheTest, TexturesOfAnotherSizeArePaintedNotRead) {
    Pair warm;
    Fill(warm);
    // One texture of another size is enough to refuse the entry: b still matches what was stored.
    eng::Texture wider(4, 2), b(1, 4);
    bool painted = false;
    PictureCache::Fill("pair", {&wider, &b}, [&] { painted = true; });
    EXPECT_TRUE(painted);
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenStillGivesThePictures) {
    // A plain file stands where a folder would be needed, so nothing can be created beneath it.
    // The temporary stream closes at the end of the statement.
    std::ofstream(dir.File("file")) << "in the way";
    PictureCache::SetFolder(dir.File("file") + "/pictures");
    Pair p, expected;
    PaintPattern(expected);
    EXPECT_TRUE(Fill(p));
    EXPECT_TRUE(SamePixels(p.b, expected.b));
    PictureCache::SetFolder("");
    Pair none;
    EXPECT_TRUE(Fill(none)) << "an empty folder keeps nothing";
}

TEST(PictureCacheKey, NamesThePaintersVersionAndChangesWithTheFonts) {
    const std::string key = PictureCache::Key(), folder = eng::Font::Folder();
    // rfind with position 0 can match only at the start, so this asks whether the key begins with
    // the version.
    EXPECT_EQ(key.rfind(BOMBO_PAINTER_VERSION, 0), 0u);
    testing_support::TempDir other;
    eng::Font::SetFolder(other.path().string());
    // EXPECT carries on after a failure, so the font folder is restored on the next line either
    // way; an ASSERT here would leave later tests with the wrong fonts.
    EXPECT_NE(PictureCache::Key(), key) << "pictures painted with other fonts are painted again";
    eng::Font::SetFolder(folder);
    EXPECT_EQ(PictureCache::Key(), key);
}

}  // namespace
