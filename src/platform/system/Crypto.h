#pragma once
// SHA-256 and AES-256-GCM from a well-kept library: OpenSSL's libcrypto natively, the audited
// noble libraries in the browser (web/crypto). The same bytes give the same digest and the same
// sealed text in both.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr std::size_t kAesKeyBytes = 32, kGcmNonceBytes = 12, kGcmTagBytes = 16;

using Sha256Digest = std::array<std::uint8_t, 32>;
Sha256Digest Sha256(std::string_view data);

// `plain` encrypted under `key` and `nonce`, its 16-byte tag after it; empty on failure.
std::vector<std::uint8_t> SealAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                                     std::span<const std::uint8_t, kGcmNonceBytes> nonce,
                                     std::span<const std::uint8_t> plain);
// The plain text of `sealed` (cipher text and tag); false when its tag does not hold under `key`.
bool OpenAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                std::span<const std::uint8_t, kGcmNonceBytes> nonce, std::span<const std::uint8_t> sealed,
                std::vector<std::uint8_t>* plain);

}  // namespace eng
