/*
 * Builds a Terrain's height field on first request and answers ground queries from the kept
 * result. heightField() calls buildField once and remembers success and failure alike until
 * invalidate() is called. buildField itself touches none of that state, so it can also be run on a
 * terrain just to check it. Activation and deactivation only enter the component in the
 * RenderRegistry and take it out.
 */
#include "engine/terrain/terrain.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace wg {
namespace {

// Relative, inside the assets folder, and a PNG: a scene file names no other file on the machine.
bool isAssetPngPath(const std::string& path) {
    const std::filesystem::path p(path);
    // The root name test catches drive-relative Windows paths such as "C:a.png", which are not
    // absolute. The extension is compared by case, so "a.PNG" is refused.
    if (p.is_absolute() || p.has_root_name() || p.extension() != ".png") return false;
    // Compares whole path parts: "a/../b.png" fails while "a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// Terrains look the folder up when they build, so one that has already tried keeps its result
// until it is invalidated.
void installTerrain(World& world, const std::string& assetsDir) {
    world.provide(std::make_shared<TerrainAssets>(TerrainAssets{assetsDir}));
}

std::shared_ptr<const HeightField> Terrain::heightField() {
    if (!tried_) {
        // Set before building, so that a failure is not retried and logged again at every request.
        tried_ = true;
        const TerrainAssets* assets = world() ? world()->service<TerrainAssets>() : nullptr;
        field_ = buildField(*this, assets ? assets->assetsDir : TerrainAssets{}.assetsDir, error_);
        if (!field_ && world()) world()->log().error(error_);
    }
    return field_;
}

void Terrain::activated() {
    if (World* w = world()) RenderRegistry::of(*w).add(this);
}

void Terrain::deactivated() {
    // The registry is looked up and may be absent here, in which case there is nothing to leave.
    if (World* w = world())
        if (RenderRegistry* r = w->service<RenderRegistry>()) r->remove(this);
}

// Holders of the old shared pointer keep a valid field with the old heights; only later requests
// see the new one.
void Terrain::invalidate() {
    tried_ = false;
    field_.reset();
    error_.clear();
}

std::shared_ptr<const HeightField> Terrain::buildField(const Terrain& t, const std::string& assetsDir,
                                                       std::string& error) {
    const std::string who = "Terrain on " + t.object().path();
    if (!std::isfinite(t.heightScale)) {
        error = who + ": field 'heightScale' must be a finite number";
        return nullptr;
    }
    // A height map takes precedence: the profile and its noise settings are then not read.
    if (!t.heightMap.empty()) {
        if (!isAssetPngPath(t.heightMap)) {
            error = who + ": field 'heightMap': \"" + t.heightMap +
                    "\" is not a .png path below the assets folder";
            return nullptr;
        }
        // The terrain's resolution is enforced on the image, so the default of 65 demands 65 x 65
        // pixels and 0 takes any size from 2 x 2 up.
        HeightMapRead read = readHeightMap(assetsDir + "/" + t.heightMap, who + ": " + t.heightMap, t.size,
                                           t.heightScale, t.resolution);
        if (!read.ok()) {
            error = read.error;
            return nullptr;
        }
        return std::make_shared<const HeightField>(std::move(read.field));
    }
    GeneratedFieldDesc desc;
    desc.profile = t.profile;
    desc.resolution = t.resolution;
    desc.size = t.size;
    desc.heightScale = t.heightScale;
    // A negative seed wraps to a large unsigned one, -1 to 4294967295, and stays repeatable.
    desc.seed = static_cast<std::uint32_t>(t.seed);
    desc.featureSize = t.featureSize;
    desc.octaves = t.octaves;
    try {
        return std::make_shared<const HeightField>(generateHeightField(desc));
    } catch (const std::invalid_argument& e) {
        error = who + ": " + e.what();
        return nullptr;
    }
}

// Takes the point into the object's space by undoing position and rotation, samples there and
// transforms the ground point back. Scale is left out on both ways. An unrotated object at y = 3
// with a sampled height of 2 gives 5.
std::optional<float> Terrain::groundHeightAt(glm::vec3 world) {
    const std::shared_ptr<const HeightField> field = heightField();
    if (!field) return std::nullopt;
    const SceneObject& obj = object();
    const glm::vec3 local = glm::inverse(obj.rotation()) * (world - obj.position());
    // Needed before heightAt, which outside the grid would answer with the nearest edge's height.
    if (!field->contains(local.x, local.z)) return std::nullopt;
    const glm::vec3 ground =
        obj.position() + obj.rotation() * glm::vec3(local.x, field->heightAt(local.x, local.z), local.z);
    return ground.y;
}

}  // namespace wg
