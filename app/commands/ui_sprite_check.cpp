/*
 * Collects one line for each Image whose sprite names no PNG file. checkUiSprites owns the error
 * list and lends it to the recursive visit, which asks spriteFault for a verdict on each name and
 * puts the file and object in front of it.
 */
#include "app/commands/ui_sprite_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace wg {

namespace {

namespace fs = std::filesystem;

// Why a sprite name cannot be drawn; empty when it names a PNG that is there.
std::string spriteFault(const std::string& assetsDir, const std::string& sprite) {
    fs::path rel(sprite);
    // Compared part by part: "ui/../a.png" is refused, while "ui/a..b.png" passes.
    bool below = !rel.is_absolute() &&
                 std::none_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; });
    // The extension must match exactly, so "icon.PNG" is refused too.
    if (!below || rel.extension() != ".png")
        return "\"" + sprite + "\" is not a .png path below the assets folder";
    // With the error code a failed lookup yields false instead of throwing, and is reported as a
    // missing picture.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(assetsDir) / rel, ec))
        return "no picture \"" + sprite + "\" below the assets folder";
    return {};
}

void visit(const SceneObject& object, const std::string& label, const std::string& assetsDir,
           std::vector<std::string>& errors) {
    for (const Image* image : object.getAll<Image>())
        if (!image->sprite.empty())
            if (std::string fault = spriteFault(assetsDir, image->sprite); !fault.empty())
                errors.push_back(label + ": " + object.path() + ": Image.sprite: " + fault);
    for (const auto& child : object.children()) visit(*child, label, assetsDir, errors);
}

}  // namespace

std::vector<std::string> checkUiSprites(const std::string& assetsDir, const SceneFileOptions& options) {
    std::vector<std::string> errors;
    forEachAssetFile(assetsDir, options, [&](const SceneFileResult& r, const std::string& label) {
        if (!r.ok()) return;  // the scene check reports it
        for (const auto& root : r.roots) visit(*root, label, assetsDir, errors);
    });
    return errors;
}

}  // namespace wg
