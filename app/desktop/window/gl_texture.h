#pragma once
// Textures for the window's passes: an RGBA picture uploaded once, with mipmaps so that it does not
// shimmer when drawn smaller than it is.
#include <cstdint>

namespace wg {

enum class TextureWrap { Repeat, ClampToEdge };

// A GL texture holding `width` x `height` RGBA pixels, top row first; 0 when GL gives none.
unsigned uploadRgbaTexture(int width, int height, const uint8_t* rgba, TextureWrap wrap);

}  // namespace wg
