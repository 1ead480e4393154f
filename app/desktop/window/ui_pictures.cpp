// Turns sprite names into OpenGL textures, loading each on its first request and keeping the
// result by name until the object is destroyed. Failures are kept too, so a bad name is logged
// once and not tried again. The macro must precede the GL headers, which declare their extension
// functions only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/ui_pictures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <filesystem>

#include "app/desktop/view/model_image.h"
#include "engine/core/world.h"
#include "app/desktop/window/gl_texture.h"

namespace wg {

namespace {

// Why the sprite names no picture the window can read; empty when it does.
std::string pathFault(const std::string& sprite) {
    std::filesystem::path rel(sprite);
    // Compares whole path parts, so "a/../b.png" is refused while "a..b.png" passes.
    for (const auto& part : rel)
        if (part == "..") return "is not below the assets folder";
    if (rel.is_absolute()) return "is not below the assets folder";
    // The comparison is case-sensitive: "coin.PNG" is refused.
    if (rel.extension() != ".png") return "is not a .png picture";
    return {};
}

}  // namespace

// Needs the GL context that owns the textures to be current; entries of 0 hold no texture.
UiPictures::~UiPictures() {
    for (auto& [name, tex] : textures_)
        if (tex) glDeleteTextures(1, &tex);
}

ImTextureID UiPictures::texture(World& world, const std::string& sprite) {
    // The entry starts at 0 and stays so on any failure below, which later calls read as no
    // picture.
    auto [it, fresh] = textures_.try_emplace(sprite, 0u);
    if (fresh) {
        const std::string label = "interface picture " + sprite;
        const std::filesystem::path file = std::filesystem::path(assetsDir_) / sprite;
        std::error_code ec;
        std::string fault = pathFault(sprite);
        // With ec given, a file system error yields false instead of throwing, and so counts as a
        // missing file.
        if (fault.empty() && !std::filesystem::is_regular_file(file, ec))
            fault = "no such file below the assets folder";
        if (!fault.empty()) {
            world.log().error(label + ": " + fault + "; drawn as a plain rectangle");
        } else {
            DecodedImage image =
                decodeImageFile((std::filesystem::path(assetsDir_) / sprite).string(), label);
            if (image.ok())
                // Pictures are drawn smaller than they are at small windows: mipmaps keep them from shimmering.
                it->second = uploadRgbaTexture(image.width, image.height, image.rgba.data(), TextureWrap::ClampToEdge);
            else
                world.log().error(image.error + "; drawn as a plain rectangle");
        }
    }
    return it->second ? reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(it->second)) : nullptr;
}

}  // namespace wg
