/*
 * Deals each game a 16-byte seed, commits to it by hash and keeps it encrypted at rest. The seed
 * comes from system entropy, from a fixed number or from a caller's replay; one shared source
 * holds the next seed until it is taken. A record's fields are laid out as a fixed text and hashed
 * into the commitment, whose head gives a short fingerprint. Sealing and opening share one key per
 * store path, kept in a file or in process memory, so a seed opens only with the key that sealed
 * it.
 */
#include "game/Sello.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/system/Crypto.h"
#include "platform/system/Entropy.h"

namespace juego {

namespace {

constexpr char kDigitos[] = "0123456789abcdef";
// Its first letter is no hexadecimal digit, so a sealed text can never pass for a seed in the
// clear.
constexpr std::string_view kSellada = "sealed:";
constexpr std::size_t kClave = eng::kAesKeyBytes, kNonce = eng::kGcmNonceBytes, kEtiqueta = eng::kGcmTagBytes;

std::string HexDe(const unsigned char* p, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += kDigitos[p[i] >> 4];
        out += kDigitos[p[i] & 15];
    }
    return out;
}

// Reads two digits to a byte, the high one first: "3f" gives 3 * 16 + 15 = 63. Odd lengths and
// capital letters are refused; empty text succeeds with no bytes. After a refusal at a bad digit,
// `out` holds the bytes before it, so use it only on true.
bool BytesDe(std::string_view hex, std::vector<unsigned char>* out) {
    if (hex.size() % 2 != 0) return false;
    auto digito = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    out->clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int a = digito(hex[i]), b = digito(hex[i + 1]);
        if (a < 0 || b < 0) return false;
        out->push_back(static_cast<unsigned char>(a * 16 + b));
    }
    return true;
}

// The separator goes in only once something is written, so {5, 12} gives "5 12" and an empty list
// gives empty text.
std::string Espacios(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

Semilla DeEntropia() {
    Semilla s;
    std::string error;
    // A system with no entropy cannot deal a fair game: nothing is worth going on with.
    if (!eng::Entropy(s.bytes.data(), s.bytes.size(), &error)) {
        std::fprintf(stderr, "bombo: %s\n", error.c_str());
        std::abort();
    }
    return s;
}

// A filled `proxima` outranks the other fields, whether it was drawn or handed in. `fija` counts
// only while `entropia` is false.
struct Fuente {
    bool entropia = false;
    std::uint64_t fija = 1;
    std::uint64_t tomadas = 0;  // games that took a seed in this run
    std::optional<Semilla> proxima;
};

Fuente& LaFuente() {
    static Fuente f;
    return f;
}

// The key of a store: read from its file, or made there, readable by its owner only.
bool Clave(const std::string& storePath, std::array<unsigned char, kClave>* clave, std::string* error) {
    static std::optional<std::array<unsigned char, kClave>> enMemoria;
    if (storePath.empty() || storePath == ":memory:") {
        if (!enMemoria) {
            enMemoria.emplace();
            if (!eng::Entropy(enMemoria->data(), kClave, error)) return false;
        }
        *clave = *enMemoria;
        return true;
    }
    const std::string path = storePath + ".key";
    // The first pass reads an existing key or makes one; the second reads back what is then on
    // disk, which may be another program's key.
    for (int intento = 0; intento < 2; ++intento) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const ssize_t got = ::read(fd, clave->data(), kClave);
            ::close(fd);
            // A short file is an error and is not replaced: a new key could not open the seeds
            // sealed with the old one.
            if (got == static_cast<ssize_t>(kClave)) return true;
            *error = "the seal's key " + path + " is damaged";
            return false;
        }
        std::array<unsigned char, kClave> nueva{};
        if (!eng::Entropy(nueva.data(), kClave, error)) return false;
        // Made whole under another name, then linked: a reader never sees half a key, and two
        // programs making one at once keep the first.
        const std::string tmp = path + ".new";
        // O_TRUNC clears what an interrupted attempt may have left under this name.
        const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) break;
        // The bytes are flushed before the key gets its final name, so that name never stands for
        // unwritten data.
        const bool written =
            ::write(out, nueva.data(), kClave) == static_cast<ssize_t>(kClave) && ::fsync(out) == 0;
        ::close(out);
#ifdef __EMSCRIPTEN__
        // The page's files have no hard links; one tab at a time holds a store, so none races it.
        const bool linked = written && ::rename(tmp.c_str(), path.c_str()) == 0;
#else
        // EEXIST counts as success: a key is already there, `nueva` is dropped and the next pass
        // reads the one that stands.
        const bool linked = written && (::link(tmp.c_str(), path.c_str()) == 0 || errno == EEXIST);
#endif
        ::unlink(tmp.c_str());
        if (!linked) break;
    }
    *error = "cannot keep the seal's key " + path + ": " + std::strerror(errno);
    return false;
}

}  // namespace

std::string Hex(const Semilla& s) {
    return HexDe(s.bytes.data(), s.bytes.size());
}

std::optional<Semilla> LeerSemilla(std::string_view hex) {
    std::vector<unsigned char> b;
    // The length is checked first, so the decoded bytes are exactly the 16 copied below.
    if (hex.size() != 32 || !BytesDe(hex, &b)) return std::nullopt;
    Semilla s;
    std::memcpy(s.bytes.data(), b.data(), 16);
    return s;
}

// Byte i is joined with byte i + 8, and byte 0 ends up highest: 0x12 and 0x34 at positions 0 and 8
// give a top byte of 0x26. Changing this order would change the replay of every recorded seed.
std::uint64_t SemillaMotor(const Semilla& s) {
    std::uint64_t h = 0;
    for (int i = 0; i < 8; ++i) h = (h << 8) | (s.bytes[i] ^ s.bytes[i + 8]);
    return h;
}

// Both numbers take a full eight bytes, so no two pairs produce the same text. For k = 1 the last
// eight are seven zeros and a 1.
Semilla SemillaDerivada(std::uint64_t n, std::uint64_t k) {
    std::string text = "bombo game seed";
    for (std::uint64_t v : {n, k})
        for (int i = 7; i >= 0; --i) text += static_cast<char>((v >> (8 * i)) & 0xff);
    const auto h = eng::Sha256(text);
    Semilla s;
    std::memcpy(s.bytes.data(), h.data(), 16);
    return s;
}

namespace semillas {

// The whole source is replaced: the count goes back to 0, so the next derived game is k = 1, and a
// seed already waiting is dropped.
void Fijar(std::uint64_t n) {
    LaFuente() = Fuente{.entropia = false, .fija = n};
}

void Entropia() {
    LaFuente() = Fuente{.entropia = true};
}

void Siguiente(const Semilla& s) {
    LaFuente().proxima = s;
}

Semilla Proxima() {
    Fuente& f = LaFuente();
    // Repeated calls return the same seed, because it is stored before it is returned. With
    // `tomadas` at 2, a fixed source derives game k = 3.
    if (!f.proxima) f.proxima = f.entropia ? DeEntropia() : SemillaDerivada(f.fija, f.tomadas + 1);
    return *f.proxima;
}

// The seed is copied out before the reset, which destroys the stored one. A seed given through
// Siguiente counts too, so the derived game after a replay moves on by one k.
Semilla Tomar() {
    const Semilla s = Proxima();
    Fuente& f = LaFuente();
    f.proxima.reset();
    ++f.tomadas;
    return s;
}

}  // namespace semillas

const std::string& Build() {
#ifdef BOMBO_BUILD_ID
    // A page has no program file to read: the build names it by what it was made from.
    static const std::string id = BOMBO_BUILD_ID;
#else
    static const std::string id = [] {
        // 64-bit FNV-1a of the program file, as the audit names a build.
        std::uint64_t h = 1469598103934665603ull;
        std::ifstream f("/proc/self/exe", std::ios::binary);
        char buf[1 << 16];
        // The last block is usually short: the read then fails but gcount() is still above 0, so
        // its bytes are hashed before the loop ends.
        while (f.read(buf, sizeof buf) || f.gcount() > 0)
            for (std::streamsize i = 0; i < f.gcount(); ++i) {
                h ^= static_cast<unsigned char>(buf[i]);
                h *= 1099511628211ull;
            }
        // Sixteen digits, padded with zeros, and the closing null.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
        return std::string(hex);
    }();
#endif
    return id;
}

// Names, order and spacing are all part of the hash, so any change here stops earlier commitments
// from matching. The build is the one in the record, not the one running. An empty list still
// leaves the space after its name.
std::string Canonico(const historia::Partida& p) {
    std::string out = "bombo sealed draw 1\n";
    auto linea = [&](const char* nombre, const std::string& valor) {
        out += std::string(nombre) + " " + valor + "\n";
    };
    linea("seed", p.semilla);
    linea("build", p.build);
    linea("balls", std::to_string(p.bolas));
    linea("choice", p.eleccion);
    linea("tubes", Espacios(p.tubos));
    linea("out", Espacios(p.fuera));
    linea("from", std::to_string(p.desde));
    linea("to", std::to_string(p.hasta));
    linea("type", std::to_string(p.tipo));
    linea("date", p.fecha);
    return out;
}

std::string Compromiso(const historia::Partida& p) {
    const auto h = eng::Sha256(Canonico(p));
    return HexDe(h.data(), h.size());
}

// Spaces fall before digits 4, 8 and 12, counting from 0. A text shorter than 16 is shown as far
// as it goes.
std::string Huella(std::string_view compromiso) {
    std::string out;
    for (std::size_t i = 0; i < 16 && i < compromiso.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        out += compromiso[i];
    }
    return out;
}

std::optional<std::string> Cerrar(const std::string& storePath, const Semilla& s, std::string* error) {
    std::array<unsigned char, kClave> clave{};
    if (!Clave(storePath, &clave, error)) return std::nullopt;
    std::array<unsigned char, kNonce> nonce{};
    // A fresh nonce for each sealing: GCM loses its protection if one repeats under the same key.
    // It is no secret and travels in front of the encrypted bytes, where Abrir looks for it.
    if (!eng::Entropy(nonce.data(), kNonce, error)) return std::nullopt;
    const std::vector<std::uint8_t> cifrada = eng::SealAesGcm(clave, nonce, s.bytes);
    if (cifrada.empty()) {
        *error = "cannot seal the game's seed";
        return std::nullopt;
    }
    return std::string(kSellada) + HexDe(nonce.data(), kNonce) + HexDe(cifrada.data(), cifrada.size());
}

std::optional<Semilla> Abrir(const std::string& storePath, std::string_view sellada, std::string* error) {
    if (std::optional<Semilla> clara = LeerSemilla(sellada)) return clara;
    std::vector<unsigned char> b;
    // The prefix test must come first: substr throws when its start lies past the end, as it would
    // with a text shorter than the prefix. The size test then guarantees that the cuts below fit.
    if (sellada.substr(0, kSellada.size()) != kSellada || !BytesDe(sellada.substr(kSellada.size()), &b) ||
        b.size() != kNonce + 16 + kEtiqueta) {
        *error = "the game's sealed seed is not one";
        return std::nullopt;
    }
    std::array<unsigned char, kClave> clave{};
    if (!Clave(storePath, &clave, error)) return std::nullopt;
    const std::span<const std::uint8_t> todo(b);
    std::vector<std::uint8_t> clara;
    // GCM checks its tag on opening, so an altered text or another key fails here. The size test
    // keeps the copy below within the seed's 16 bytes.
    if (!eng::OpenAesGcm(clave, todo.first<kNonce>(), todo.subspan(kNonce), &clara) || clara.size() != 16) {
        *error = "the game's sealed seed does not open with the key beside the store";
        return std::nullopt;
    }
    Semilla s;
    std::copy(clara.begin(), clara.end(), s.bytes.begin());
    return s;
}

}  // namespace juego
