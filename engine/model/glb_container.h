#pragma once
// The glTF binary container (a 12-byte header, a JSON chunk, an optional BIN chunk), checked before
// any glTF reader sees it: a truncated or foreign file, or buffer views that reach outside the
// stored bytes, are refused here with a plain reason, so nothing later reads past the data.
#include <cstddef>
#include <string>
#include <string_view>

namespace wg {

struct GlbChunks {
    std::string_view json;
    const unsigned char* bin = nullptr;
    size_t binSize = 0;
};

// Empty when the container and its buffer layout are sound; otherwise the reason (without the file).
std::string checkGlbContainer(const unsigned char* data, size_t size, GlbChunks& out);

}  // namespace wg
