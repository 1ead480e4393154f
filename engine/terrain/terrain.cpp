#include "engine/terrain/terrain.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

void installTerrain(World& world, const std::string& assetsDir) {
    world.provide(std::make_shared<TerrainAssets>(TerrainAssets{assetsDir}));
}

std::shared_ptr<const HeightField> Terrain::heightField() {
    if (!tried_) {
        tried_ = true;
        field_ = build();
        if (!field_ && world()) world()->log().error(error_);
    }
    return field_;
}

void Terrain::invalidate() {
    tried_ = false;
    field_.reset();
    error_.clear();
}

std::shared_ptr<const HeightField> Terrain::build() {
    const std::string who = "Terrain on " + object().path();
    if (!std::isfinite(heightScale)) {
        error_ = who + ": field 'heightScale' must be a finite number";
        return nullptr;
    }
    if (!heightMap.empty()) {
        const TerrainAssets* assets = world() ? world()->service<TerrainAssets>() : nullptr;
        const std::string dir = assets ? assets->assetsDir : TerrainAssets{}.assetsDir;
        HeightMapRead read =
            readHeightMap(dir + "/" + heightMap, who + ": " + heightMap, size, heightScale, resolution);
        if (!read.ok()) {
            error_ = read.error;
            return nullptr;
        }
        return std::make_shared<const HeightField>(std::move(read.field));
    }
    GeneratedFieldDesc desc;
    desc.profile = profile;
    desc.resolution = resolution;
    desc.size = size;
    desc.heightScale = heightScale;
    desc.seed = static_cast<std::uint32_t>(seed);
    desc.featureSize = featureSize;
    desc.octaves = octaves;
    try {
        return std::make_shared<const HeightField>(generateHeightField(desc));
    } catch (const std::invalid_argument& e) {
        error_ = who + ": " + e.what();
        return nullptr;
    }
}

std::optional<float> Terrain::groundHeightAt(glm::vec3 world) {
    const std::shared_ptr<const HeightField> field = heightField();
    if (!field) return std::nullopt;
    const SceneObject& obj = object();
    const glm::vec3 local = glm::inverse(obj.rotation()) * (world - obj.position());
    if (!field->contains(local.x, local.z)) return std::nullopt;
    const glm::vec3 ground =
        obj.position() + obj.rotation() * glm::vec3(local.x, field->heightAt(local.x, local.z), local.z);
    return ground.y;
}

}  // namespace wg
