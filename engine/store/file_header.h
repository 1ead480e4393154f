#pragma once
// Judging a store file from its raw bytes before SQLite reads it.
#include <optional>
#include <string>

namespace wg::store_detail {

// What makes the file at `path` unusable as a SQLite database, judged from its size and its
// 100-byte header; nothing for a good header or an empty file (SQLite treats it as a new database).
// `checkLength`: compare the file's length with the page count the header records; only valid
// when no write-ahead log holds pages that an interrupted checkpoint has not written back yet.
std::optional<std::string> headerFault(const std::string& path, bool checkLength);

}  // namespace wg::store_detail
