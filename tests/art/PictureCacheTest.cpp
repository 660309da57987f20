/*
 * Exercises a disk cache that paints groups of textures on demand and keeps each picture in its
 * own file. A test points the cache at a temporary folder, registers textures and a paint callback
 * through Provide, then reads pixels, and that read sets off painting or loading. Pair registers
 * two textures in one call and counts its paintings, so a later Pair that stays at zero shows its
 * pixels came from files. Painted compares the bytes with a fixed pattern, whichever way they
 * arrived. The cache folder and the font folder are settings shared by the process, so they are
 * put back after use.
 */
#include "art/PictureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/PainterVersion.h"
#include "platform/render/Font.h"
#include "support/TestEngine.h"

namespace {

using pictures::PictureCache;

// A byte pattern no clear texture has, with flat runs as painted pictures have.
std::uint8_t PatternAt(int i) {
    // The cast keeps the value modulo 256: byte 0 is 5, byte 7 is 264 and becomes 8. No index
    // below 64 wraps to 0, so a painted byte can't be mistaken for a cleared one.
    return static_cast<std::uint8_t>(i < 64 ? i * 37 + 5 : 200);
}

// Two pictures of different sizes painted together, counting the paintings.
struct Pair {
    // The callback keeps a plain this, so a Pair has to stay at its address as long as its
    // pictures may still be painted.
    Pair() {
        PictureCache::Provide({a, b}, [this](const std::vector<eng::Texture*>& t) {
            ++paintings;
            for (eng::Texture* p : t) {
                // Checked before the pattern goes in. The flag is only lowered, so one painting on
                // dirty pixels marks the Pair for good.
                for (std::size_t i = 0; i < p->bytes(); ++i)
                    if (p->pixels()[i] != 0) clear = false;
                for (std::size_t i = 0; i < p->bytes(); ++i) p->pixels()[i] = PatternAt(static_cast<int>(i));
            }
        });
    }
    // Members are set up in this order before the constructor body runs, so both textures exist
    // when Provide gets them. They have 600 and 400 pixels, so neither file could fill the other
    // texture.
    std::shared_ptr<eng::Texture> a = std::make_shared<eng::Texture>(30, 20, "pairA");
    std::shared_ptr<eng::Texture> b = std::make_shared<eng::Texture>(10, 40, "pairB");
    int paintings = 0;
    bool clear = true;  // every painting began on clear pixels
};

// Reading pixels() makes the cache supply them, so this call can itself paint or load the picture.
bool Painted(const eng::Texture& t) {
    for (std::size_t i = 0; i < t.bytes(); ++i)
        if (t.pixels()[i] != PatternAt(static_cast<int>(i))) return false;
    return true;
}

class PictureCacheTest : public testing::Test {
protected:
    void SetUp() override { PictureCache::SetFolder(dir.File("pictures")); }
    void TearDown() override { PictureCache::SetFolder(saved); }

    // Read while the fixture is being built, before SetUp changes the folder; TearDown needs the
    // value to undo that change.
    std::string saved = PictureCache::Folder();
    testing_support::TempDir dir;
};

TEST_F(PictureCacheTest, PaintsWhenFirstWantedOnceThenReadsTheSamePixels) {
    Pair first;
    EXPECT_FALSE(first.a->resident()) << "nothing is made before it is wanted";
    EXPECT_EQ(first.paintings, 0);
    // Wanting a alone paints the whole group, which is why b has a file too.
    EXPECT_TRUE(Painted(*first.a));
    EXPECT_EQ(first.paintings, 1);
    EXPECT_TRUE(std::filesystem::exists(PictureCache::PathOf("pairA")));
    EXPECT_TRUE(std::filesystem::exists(PictureCache::PathOf("pairB")));
    EXPECT_FALSE(first.b->resident()) << "painted along, written, and let go";
    EXPECT_TRUE(Painted(*first.b));
    EXPECT_EQ(first.paintings, 1) << "read from its file";

    // New textures under the same names, asked for in the other order, so b is read without a
    // having been read first.
    Pair second;
    EXPECT_TRUE(Painted(*second.b));
    EXPECT_TRUE(Painted(*second.a));
    EXPECT_EQ(second.paintings, 0);
    EXPECT_NE(second.a->version(), 0u) << "read pictures are marked for upload";
}

TEST_F(PictureCacheTest, LetGoPixelsAreMadeAgainTheSameAndOnlyPicturesWithASourceAreLetGo) {
    Pair p;
    ASSERT_TRUE(Painted(*p.a));
    // Taken after the painting, so the comparison below covers only the reload.
    const unsigned version = p.a->version();
    EXPECT_TRUE(p.a->Release());
    EXPECT_FALSE(p.a->resident());
    EXPECT_EQ(p.a->cpuBytes(), 0u);
    EXPECT_TRUE(Painted(*p.a));
    EXPECT_EQ(p.a->version(), version) << "the same picture needs no new upload";
    EXPECT_EQ(p.paintings, 1);

    // This texture was not given to Provide, so Release has to refuse and leave the white pixels
    // in place.
    eng::Texture plain(4, 4);
    plain.Fill(eng::Color::White());
    EXPECT_FALSE(plain.Release()) << "nothing could make its pixels again";
    EXPECT_EQ(plain.Pixel(3, 3).r, 1.0f);
}

TEST_F(PictureCacheTest, APictureNobodyHoldsIsStillPaintedIntoItsFile) {
    Pair p;
    // Dropped before anything is painted. The second Pair then reads b with no painting, so its
    // file was written although the test no longer held the texture.
    p.b.reset();
    ASSERT_TRUE(Painted(*p.a));
    Pair again;
    EXPECT_TRUE(Painted(*again.b));
    EXPECT_EQ(again.paintings, 0);
}

TEST_F(PictureCacheTest, ABadOrStaleFileIsPaintedAgainOverClearPixelsAndRewritten) {
    // Makes a spoiler that overwrites one byte in place. Opening for both input and output keeps
    // the rest of the file, where output alone would truncate it.
    auto at = [](std::size_t offset, char c) {
        return [offset, c](const std::string& path) {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(offset));
            f.put(c);
        };
    };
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
        // The key's first character, after the magic and its length.
        {"painted under another key", at(12, '?')},
        {"a packed byte damaged",
         [](const std::string& path) {
             // XOR with a nonzero mask is sure to change the byte, while a fixed value might equal
             // the one already there. The get moves the file position on, so the write has to seek
             // back.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(-3, std::ios::end);
             const char c = static_cast<char>(f.get());
             f.seekp(-3, std::ios::end);
             f.put(static_cast<char>(c ^ 0x5a));
         }},
        {"not a picture", [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "hello"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves a good file for this case to spoil, whatever the case before did to it.
        Pair warm;
        ASSERT_TRUE(Painted(*warm.a));
        c.spoil(PictureCache::PathOf("pairA"));
        Pair p;
        EXPECT_TRUE(Painted(*p.a));
        EXPECT_EQ(p.paintings, 1);
        EXPECT_TRUE(p.clear) << "painting blends over what is there: a failed read leaves nothing";
        // p holds its pixels in memory, so only a new texture can show what the file now contains.
        Pair again;
        EXPECT_TRUE(Painted(*again.a));
        EXPECT_EQ(again.paintings, 0) << "the file was rewritten";
    }
}

TEST_F(PictureCacheTest, APictureOfAnotherSizeIsPaintedNotRead) {
    Pair warm;
    ASSERT_TRUE(Painted(*warm.a));
    // Same name as the stored picture but 31 wide instead of 30. The callback only counts, as the
    // pixels don't matter here.
    auto wider = std::make_shared<eng::Texture>(31, 20, "pairA");
    int paintings = 0;
    PictureCache::Provide({wider}, [&](const std::vector<eng::Texture*>&) { ++paintings; });
    (void)wider->pixels();
    EXPECT_EQ(paintings, 1);
}

TEST_F(PictureCacheTest, FilesAreDeflatedAndTheOldCacheIsClearedAway) {
    const std::string folder = PictureCache::Folder();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/bolas.pictures") << "the uncompressed cache of before";
    auto big = std::make_shared<eng::Texture>(256, 256, "flat");
    PictureCache::Provide({big}, [](const std::vector<eng::Texture*>& t) {
        t[0]->Fill({0.2f, 0.4f, 0.6f, 1});
    });
    // Reading a pixel forces the painting and the writing, so the checks on files have to come
    // after it.
    EXPECT_EQ(big->Pixel(100, 100).b, 0.6f);
    EXPECT_FALSE(std::filesystem::exists(folder + "/bolas.pictures"));
    const auto onDisk = std::filesystem::file_size(PictureCache::PathOf("flat"));
    // Multiplying the file size avoids the rounding of a division: the file must be under a
    // twentieth of the raw bytes.
    EXPECT_LT(onDisk * 20, big->bytes()) << onDisk;
    EXPECT_EQ(PictureCache::BytesOnDisk(), onDisk);
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenStillGivesThePictures) {
    // A plain file where the folder's parent should be, so the directory can't be created.
    std::ofstream(dir.File("file")) << "in the way";
    PictureCache::SetFolder(dir.File("file") + "/pictures");
    Pair p;
    EXPECT_TRUE(Painted(*p.b));
    EXPECT_TRUE(p.a->resident()) << "what cannot be read again stays";
    PictureCache::SetFolder("");
    Pair none;
    EXPECT_TRUE(Painted(*none.a));
    EXPECT_EQ(none.paintings, 1) << "an empty folder keeps nothing";
}

TEST(PictureCacheKey, NamesThePaintersVersionAndChangesWithTheFonts) {
    const std::string key = PictureCache::Key(), folder = eng::Font::Folder();
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(key.rfind(BOMBO_PAINTER_VERSION, 0), 0u);
    testing_support::TempDir other;
    eng::Font::SetFolder(other.path().string());
    EXPECT_NE(PictureCache::Key(), key) << "pictures painted with other fonts are painted again";
    // Restored before the last check, which shows that the key follows the folder now set and not
    // the changes in between.
    eng::Font::SetFolder(folder);
    EXPECT_EQ(PictureCache::Key(), key);
}

}  // namespace
