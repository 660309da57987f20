/*
 * Computes SHA-256 digests and seals or opens AES-256-GCM messages, through JavaScript glue in a
 * browser build and OpenSSL's EVP calls natively. Both builds lay sealed data out as cipher text
 * followed by the 16-byte tag. Sealing reports failure as an empty vector, which is distinct from
 * success because even an empty plain text yields 16 bytes. No state is kept between calls.
 */
#include "platform/system/Crypto.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <openssl/evp.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

// The noble bundle (web/crypto/noble.js) runs before the game and defines bomboNoble.
// clang-format off
EM_JS(void, bombo_sha256, (const std::uint8_t* data, int n, std::uint8_t* out), {
    HEAPU8.set(bomboNoble.sha256(HEAPU8.slice(data, data + n)), out);
});
// Writes n + 16 bytes at out (seal) or n - 16 (open); false when the tag does not hold.
EM_JS(int, bombo_aes_gcm, (int seal, const std::uint8_t* key, const std::uint8_t* nonce,
                           const std::uint8_t* from, int n, std::uint8_t* out), {
    try {
        // The slices copy key and nonce out of the heap; 32 and 12 must stay equal to kAesKeyBytes
        // and kGcmNonceBytes.
        const aead = bomboNoble.gcm(HEAPU8.slice(key, key + 32), HEAPU8.slice(nonce, nonce + 12));
        const text = HEAPU8.slice(from, from + n);
        // A tag mismatch makes decrypt throw before set runs, so nothing is written to out and the
        // catch answers 0.
        HEAPU8.set(seal ? aead.encrypt(text) : aead.decrypt(text), out);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

Sha256Digest Sha256(std::string_view data) {
    Sha256Digest out{};
    bombo_sha256(reinterpret_cast<const std::uint8_t*>(data.data()), static_cast<int>(data.size()),
                 out.data());
    return out;
}

std::vector<std::uint8_t> SealAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                                     std::span<const std::uint8_t, kGcmNonceBytes> nonce,
                                     std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> out(plain.size() + kGcmTagBytes);
    if (!bombo_aes_gcm(1, key.data(), nonce.data(), plain.data(), static_cast<int>(plain.size()), out.data()))
        out.clear();
    return out;
}

bool OpenAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                std::span<const std::uint8_t, kGcmNonceBytes> nonce, std::span<const std::uint8_t> sealed,
                std::vector<std::uint8_t>* plain) {
    // Anything shorter than a tag cannot be a sealed message, and the unsigned subtraction below
    // would wrap.
    if (sealed.size() < kGcmTagBytes) return false;
    // The script writes through a raw pointer, so the vector needs its final size first: 28 sealed
    // bytes make room for 12.
    plain->assign(sealed.size() - kGcmTagBytes, 0);
    return bombo_aes_gcm(0, key.data(), nonce.data(), sealed.data(), static_cast<int>(sealed.size()),
                         plain->data()) == 1;
}

#else

Sha256Digest Sha256(std::string_view data) {
    Sha256Digest out{};
    unsigned int n = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_sha256(), nullptr);
    return out;
}

namespace {

// One pass of AES-256-GCM over `in` into `out`; the tag is read (open) or written (seal) at `tag`.
bool Gcm(bool seal, const std::uint8_t* key, const std::uint8_t* nonce, std::span<const std::uint8_t> in,
         std::uint8_t* out, std::uint8_t* tag) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return false;
    int n = 0;
    const int len = static_cast<int>(in.size());
    // No nonce length is set because 12 bytes is OpenSSL's default for GCM. The mode works as a
    // stream, so the update writes exactly as many bytes as it reads.
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce, seal ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, out, &n, in.data(), len) == 1;
    // When opening, the expected tag must be in place before the final call, which is where it is
    // compared.
    if (ok && !seal) ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kGcmTagBytes, tag) == 1;
    // For GCM this adds no bytes to out; when opening, it fails if the tag does not match. The
    // output counts only once this has succeeded.
    ok = ok && EVP_CipherFinal_ex(ctx, out + n, &n) == 1;
    // When sealing, the tag exists only after the final call.
    if (ok && seal) ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kGcmTagBytes, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

}  // namespace

std::vector<std::uint8_t> SealAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                                     std::span<const std::uint8_t, kGcmNonceBytes> nonce,
                                     std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> out(plain.size() + kGcmTagBytes);
    // The tag goes straight after the cipher text: 5 plain bytes give a 21-byte vector with the
    // tag at offset 5.
    if (!Gcm(true, key.data(), nonce.data(), plain, out.data(), out.data() + plain.size())) out.clear();
    return out;
}

bool OpenAesGcm(std::span<const std::uint8_t, kAesKeyBytes> key,
                std::span<const std::uint8_t, kGcmNonceBytes> nonce, std::span<const std::uint8_t> sealed,
                std::vector<std::uint8_t>* plain) {
    if (sealed.size() < kGcmTagBytes) return false;
    const std::size_t n = sealed.size() - kGcmTagBytes;
    plain->assign(n, 0);
    // The tag is only read; OpenSSL's control call takes it through a non-const pointer.
    std::array<std::uint8_t, kGcmTagBytes> tag{};
    std::copy(sealed.begin() + n, sealed.end(), tag.begin());
    return Gcm(false, key.data(), nonce.data(), sealed.first(n), plain->data(), tag.data());
}

#endif

}  // namespace eng
