/*
 * Folds the values of an SQL row into one CRC-32 and offers that to SQLite as a function. A table
 * built at compile time drives Crc32, which Sum chains over the type, length and bytes of each
 * argument. Stored sums depend on this exact byte layout, so changing it makes existing rows fail
 * their check.
 */
#include "platform/store/RowSum.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace eng::rowsum {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Each pass shifts out one bit and folds in the polynomial when that bit was 1: 128 shifts
        // down to 1 in seven passes, and the eighth gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();

// Each value is summed with its type, so 7 and "7" differ, and with its length, so the columns
// cannot trade bytes with one another.
void Sum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    uint32_t crc = 0;
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const char type = static_cast<char>(sqlite3_value_type(v));
        crc = Crc32(std::string_view(&type, 1), crc);
        std::string_view bytes;
        unsigned char number[8];
        switch (type) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 n = sqlite3_value_int64(v);
                // Lowest byte first: 258 becomes 2, 1 and six zeros.
                for (int b = 0; b < 8; ++b) number[b] = static_cast<unsigned char>(n >> (8 * b));
                bytes = std::string_view(reinterpret_cast<const char*>(number), 8);
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                std::memcpy(number, &d, 8);
                bytes = std::string_view(reinterpret_cast<const char*>(number), 8);
                break;
            }
            case SQLITE_TEXT:
                bytes = std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                         static_cast<size_t>(sqlite3_value_bytes(v)));
                break;
            case SQLITE_BLOB:
                bytes = std::string_view(static_cast<const char*>(sqlite3_value_blob(v)),
                                         static_cast<size_t>(sqlite3_value_bytes(v)));
                break;
            // NULL adds only its type and a zero length, so it still differs from an empty text.
            default:
                break;
        }
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        unsigned char length[4];
        for (int b = 0; b < 4; ++b) length[b] = static_cast<unsigned char>(size >> (8 * b));
        crc = Crc32(std::string_view(reinterpret_cast<const char*>(length), 4), crc);
        crc = Crc32(bytes, crc);
    }
    sqlite3_result_int64(ctx, crc);
}

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // Undoes the closing complement of the previous call, so summing two pieces in turn equals
    // summing them joined; empty input returns crc unchanged.
    crc = ~crc;
    for (unsigned char c : bytes) crc = kTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Holds for this one connection and must come before any statement naming row_sum is prepared; -1
// accepts any number of arguments.
bool Register(sqlite3* db) {
    return sqlite3_create_function(db, kName, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, &Sum, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace eng::rowsum
