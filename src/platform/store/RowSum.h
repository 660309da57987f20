#pragma once
// Each row of the store carries a checksum of its other columns, so a byte changed inside a page,
// which leaves the file's structure sound, is still found. It is an SQL function of the connection.
#include <cstdint>
#include <string_view>

struct sqlite3;

namespace eng::rowsum {

// The function's name in SQL: row_sum(a, b, ...) over any number of columns.
inline constexpr const char* kName = "row_sum";

// Makes row_sum() known to a connection; false when SQLite refuses it.
bool Register(sqlite3* db);

// CRC-32 (the zlib polynomial) of bytes, continuing from `crc`.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace eng::rowsum
