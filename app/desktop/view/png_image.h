#pragma once
// Screenshots as PNG files: RGB, 8 bits, written and read through stb_image_write and stb_image.
// The reader takes any PNG (as RGB) whose chunks are whole and undamaged; a damaged file is
// refused with a clear error rather than misread.
#include <cstdint>
#include <string>
#include <vector>

namespace wg {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Returns an error text, empty on success.
std::string writePng(const std::string& path, const RgbImage& image);
std::string encodePng(const RgbImage& image, std::vector<uint8_t>& out);
std::string readPng(const std::string& path, RgbImage& image);
std::string decodePng(const std::vector<uint8_t>& data, RgbImage& image);

}  // namespace wg
