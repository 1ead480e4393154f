/*
 * Checks a store file's size and first 100 bytes, and returns the first fault as a phrase that can
 * follow the file's name, or nothing when none is found. The page size is validated before it is
 * used to work out the expected length.
 */
#include "engine/store/file_header.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace wg::store_detail {

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

// The first byte is the most significant: 0x10 0x00 gives 16 * 256 = 4096.
std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

std::optional<std::string> headerFault(const std::string& path, bool checkLength) {
    std::error_code ec;
    std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec || length == 0) return std::nullopt;  // absent or empty: SQLite starts a new database
    if (length < kHeaderSize) {
        return "is too short to be a database (" + std::to_string(length) + " bytes)";
    }
    std::array<unsigned char, kHeaderSize> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return "cannot be read";
    }
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        return "is not a SQLite database (its header is wrong)";
    }
    std::uint32_t pageSize = bigEndian(&header[16], 2);
    // Two bytes hold at most 65535, so the format writes 1 for a page size of 65536.
    if (pageSize == 1) pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 5000 & 4999 is
    // not.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return "has a damaged header (page size " + std::to_string(pageSize) + ")";
    }
    // The recorded page count is trustworthy only when the change counter and the
    // "version valid for" number agree.
    std::uint32_t changeCounter = bigEndian(&header[24], 4);
    std::uint32_t pageCount = bigEndian(&header[28], 4);
    std::uint32_t validFor = bigEndian(&header[92], 4);
    std::uintmax_t expected = std::uintmax_t{pageCount} * pageSize;
    // With 10 pages of 4096 bytes, a file shorter than 40960 is truncated; a longer one passes.
    if (checkLength && pageCount != 0 && changeCounter == validFor && length < expected) {
        return "is truncated (" + std::to_string(length) + " bytes where its header records " +
               std::to_string(expected) + ")";
    }
    return std::nullopt;
}

}  // namespace wg::store_detail
