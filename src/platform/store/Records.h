#pragma once
// Logs kept beside the key-value table: append-only lists of records, each a set of named text
// fields, of which only the newest few are kept. They are read only when asked for, never at open.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace eng {

struct Field {
    std::string name;
    std::string value;
};

struct Record {
    int64_t seq = 0;            // 1 for a log's first record, counting up; never reused
    std::vector<Field> fields;  // sorted by name
    // The value of a field, or "" when the record has none of that name.
    const std::string& Get(std::string_view name) const;
};

namespace records {

// The table, made in a fresh store and added to a store of the first schema version.
extern const char* const kCreateTable;
// Gives an older table its checksum column, and each row its checksum.
extern const char* const kAddSums;
// "" when the table has the columns of its version (with or without the checksum), else what is
// wrong with it.
std::string CheckShape(sqlite3* db, bool summed);

}  // namespace records

}  // namespace eng
