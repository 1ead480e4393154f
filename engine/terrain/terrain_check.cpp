/*
 * Collects the faults of the terrains in the asset files as text, going on after each fault rather
 * than stopping at the first. checkTerrainAssets hands the roots of each file that loaded to
 * visit, which walks the object tree, builds each terrain's field and, when that succeeds, passes
 * it to checkDressing. Messages gain the file's label on the way up.
 */
#include "engine/terrain/terrain_check.h"

#include "engine/scenefile/scene_file.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/terrain.h"

#include <cmath>

namespace wg {

// Expects the field built from this same terrain, since positions are tested against its extent.
std::vector<std::string> checkDressing(const Terrain& terrain, const HeightField& field) {
    std::vector<std::string> errors;
    const std::string who = "Terrain on " + terrain.object().path();
    // Trims the six decimals of std::to_string: "12.500000" becomes "12.5", and "100.000000"
    // becomes "100." and then "100".
    auto number = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    for (size_t l = 0; l < terrain.dressing.size(); ++l) {
        const TerrainDressing& layer = terrain.dressing[l];
        const std::string at = who + ": dressing[" + std::to_string(l) + "]";
        for (size_t p = 0; p < layer.positions.size(); ++p) {
            // The second component is the local z.
            glm::vec2 v = layer.positions[p];
            if (!field.contains(v.x, v.y))
                errors.push_back(at + ".positions[" + std::to_string(p) + "]: (" + number(v.x) + ", " + number(v.y) +
                                 ") lies outside the terrain's " + number(field.size().x) + " x " +
                                 number(field.size().y) + " m");
        }
        if (!std::isfinite(layer.density) || layer.density < 0)
            errors.push_back(at + ".density: must be a number of models per 100 square metres, 0 or more");
        // The negated comparisons refuse NaN; infinity passes them and needs its own test.
        if (!(layer.scale.x > 0) || !(layer.scale.y > 0) || !std::isfinite(layer.scale.x) || !std::isfinite(layer.scale.y))
            errors.push_back(at + ".scale: both scales must be above 0");
        // A negative density without positions is reported both here and by the density test.
        if (layer.positions.empty() && !(layer.density > 0))
            errors.push_back(at + ": places nothing (no positions and no density)");
    }
    return errors;
}

namespace {

// Depth first: an object's own terrains come before those of its children.
void visit(const SceneObject& obj, const std::string& label, const std::string& assetsDir,
           std::vector<std::string>& errors) {
    for (Terrain* terrain : obj.getAll<Terrain>()) {
        std::string error;
        // Calls buildField rather than heightField(), so nothing is cached in the component or
        // logged, and the error text comes back here.
        auto field = Terrain::buildField(*terrain, assetsDir, error);
        if (!field) {
            errors.push_back(label + ": " + error);
            // Without a field the dressing cannot be tested, but the object's other terrains and
            // its children still are.
            continue;
        }
        for (std::string& e : checkDressing(*terrain, *field)) errors.push_back(label + ": " + e);
    }
    for (const auto& child : obj.children()) visit(*child, label, assetsDir, errors);
}

}  // namespace

std::vector<std::string> checkTerrainAssets(const std::string& assetsDir, const SceneFileOptions& options) {
    std::vector<std::string> errors;
    auto add = [&](const SceneFileResult& r, const std::string& label) {
        if (!r.ok()) return;
        for (const auto& root : r.roots) visit(*root, label, assetsDir, errors);
    };
    forEachAssetFile(assetsDir, options, add);
    return errors;
}

}  // namespace wg
