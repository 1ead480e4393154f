/*
 * Turns one image of a model, held as PNG or JPEG bytes, into RGBA pixels through stb_image. A bad
 * index or bytes that do not decode come back as an error text with no pixels, so callers test
 * ok() first.
 */
#include "app/desktop/view/model_image.h"

#include <memory>

// Compiled here with internal linkage (as the screenshots' copy is), PNG and JPEG only.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace wg {

DecodedImage decodeModelImage(const Model& model, int image) {
    DecodedImage out;
    std::string what = model.label + ": images[" + std::to_string(image) + "]";
    if (image < 0 || image >= static_cast<int>(model.images.size())) {
        out.error = what + ": no such image";
        return out;
    }
    const ModelImage& source = model.images[static_cast<size_t>(image)];
    int w = 0, h = 0, channels = 0;
    // The unique_ptr gives the buffer to stbi_image_free on each way out. The last argument forces
    // four channels whatever the file holds, and the 4 in the copy below relies on that.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(source.encoded.data(), static_cast<int>(source.encoded.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!pixels || w <= 0 || h <= 0) {
        const char* reason = stbi_failure_reason();
        out.error = what + ": does not decode (" + (reason ? reason : "unknown fault") + ")";
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
    return out;
}

}  // namespace wg
