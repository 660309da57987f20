// The platform's SHA-256 and AES-256-GCM against published vectors: the browser build's library
// must give these same bytes.
#include "platform/system/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes two digits for each byte, so "00" gives one zero byte. An odd last digit is dropped, and
// an empty string gives an empty vector.
std::vector<std::uint8_t> Bytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The high four bits come first and the letters are lower case, so 0xe3 becomes "e3" and compares
// equal to the literals below.
std::string Hex(std::span<const std::uint8_t> b) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (std::uint8_t c : b) out += {d[c >> 4], d[c & 15]};
    return out;
}

TEST(Crypto, Sha256OfTheStandardsVectors) {
    EXPECT_EQ(Hex(eng::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(eng::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, AesGcmSealsAsTheStandardsVectorAndRefusesAChangedText) {
    // AES-256 with a zero key and a zero nonce sealing one zero block: the published ciphertext and tag.
    const std::vector<std::uint8_t> key(32, 0), nonce(12, 0), plain(16, 0);
    const std::vector<std::uint8_t> sealed =
        eng::SealAesGcm(std::span<const std::uint8_t, 32>(key.data(), 32),
                        std::span<const std::uint8_t, 12>(nonce.data(), 12), plain);
    // The sealed bytes are the 16 of ciphertext followed by the 16 of the tag, 64 hex digits in
    // all.
    EXPECT_EQ(Hex(sealed), "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919");
    std::vector<std::uint8_t> opened;
    ASSERT_TRUE(eng::OpenAesGcm(std::span<const std::uint8_t, 32>(key.data(), 32),
                                std::span<const std::uint8_t, 12>(nonce.data(), 12), sealed, &opened));
    EXPECT_EQ(opened, plain);
    std::vector<std::uint8_t> changed = sealed;
    // Flips one bit inside the ciphertext, 0x3d to 0x3c. The length stays right, so only the tag
    // check can refuse it.
    changed[3] ^= 1;
    EXPECT_FALSE(eng::OpenAesGcm(std::span<const std::uint8_t, 32>(key.data(), 32),
                                 std::span<const std::uint8_t, 12>(nonce.data(), 12), changed, &opened));
    // One byte is shorter than the 16-byte tag, so there is no complete tag to check.
    EXPECT_FALSE(eng::OpenAesGcm(std::span<const std::uint8_t, 32>(key.data(), 32),
                                 std::span<const std::uint8_t, 12>(nonce.data(), 12), Bytes("00"), &opened));
}

}  // namespace
