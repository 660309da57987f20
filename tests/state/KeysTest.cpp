// Every stored key against its range: a value at either end reads as stored, one past either end
// warns once, naming the key and the value, and reads the default.
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// The loop takes its keys from keys::All(), so a key added there is tested with no change here.
TEST(Keys, EveryKeyReadsItsRangeAndTheDefaultOutsideIt) {
    TempDir dir;
    std::string error;
    std::unique_ptr<eng::Store> store;
    int opened = 0;
    // A store warns once a key: each value out of range is read from a store of its own.
    auto fresh = [&] {
        // The counter gives each store its own file, so no value or spent warning carries over
        // from the one before.
        store.reset();
        store = eng::Store::Open(dir.File("store" + std::to_string(opened++) + ".db"), &error);
        ASSERT_TRUE(store) << error;
    };
    fresh();
    for (const keys::Key& k : keys::All()) {
        SCOPED_TRACE(std::string(k.name));
        // An indexed key is tested at its last index alone; full is the name it is stored under
        // and the one its warning must quote.
        const std::string full = k.indexed ? keys::Indexed(k, k.last) : std::string(k.name);
        auto read = [&]() -> double {
            switch (k.kind) {
                case keys::Kind::Int:
                    return k.indexed ? keys::GetInt(*store, k, k.last) : keys::GetInt(*store, k);
                case keys::Kind::Float:
                    return keys::GetFloat(*store, k);
                // Text keys leave the loop before read is called, so they never come here.
                default:
                    return 0;
            }
        };
        if (k.kind == keys::Kind::Text) {
            // Without listed texts there is no wrong value to try.
            if (k.texts.empty()) continue;
            for (std::string_view v : k.texts) {
                store->SetString(full, v);
                EXPECT_EQ(keys::GetText(*store, k), v);
            }
            store->SetString(full, "zz");
            testing::internal::CaptureStderr();
            EXPECT_EQ(keys::GetText(*store, k), "");
            // The second read must give the default too, though the warning is already spent.
            EXPECT_EQ(keys::GetText(*store, k), "");
            const std::string warned = testing::internal::GetCapturedStderr();
            EXPECT_NE(warned.find("key \"" + full + "\" holds the text \"zz\""), std::string::npos) << warned;
            continue;
        }
        // An Int key from 0 to 10 is tried at -1, 0, 10 and 11; a Float key with those ends at
        // -0.5, 0, 10 and 10.5.
        const double step = k.kind == keys::Kind::Float ? 0.5 : 1;
        const struct {
            double value;
            bool inRange;
        } cases[] = {{k.min - step, false}, {k.min, true}, {k.max, true}, {k.max + step, false}};
        for (const auto& c : cases) {
            // An Int range ending at 2147483647 has no storable value past it: the double
            // 2147483648 does not fit, and casting it to int32_t would be undefined.
            const bool fits =
                k.kind == keys::Kind::Float || (c.value >= -2147483648.0 && c.value <= 2147483647.0);
            if (!fits) continue;
            if (!c.inRange) fresh();
            if (k.kind == keys::Kind::Int)
                store->SetInt(full, static_cast<int32_t>(c.value));
            else
                store->SetFloat(full, static_cast<float>(c.value));
            testing::internal::CaptureStderr();
            const double got = read();
            read();
            const std::string warned = testing::internal::GetCapturedStderr();
            SCOPED_TRACE(c.value);
            if (c.inRange) {
                // The match is exact, so a Float key's ends must be numbers a float holds without
                // rounding.
                EXPECT_EQ(got, c.value);
                continue;
            }
            EXPECT_EQ(got, 0);
            // For numbers the key and the phrase are checked, not how the value is printed.
            EXPECT_NE(warned.find("key \"" + full + "\" holds "), std::string::npos) << warned;
            EXPECT_NE(warned.find("outside its range"), std::string::npos) << warned;
        }
    }
    // NaN compares false with both ends, so a check for below min or above max would let it
    // through.
    store->SetFloat("saveAudio", std::nanf(""));
    EXPECT_EQ(keys::GetFloat(*store, keys::saveAudio), 0.0f);
}

}  // namespace
