#pragma once
// The terrain pass: every active Terrain of the world drawn as its height field, in blended ground
// materials: sand below the terrain's sandHeight, dirt and then rock as the slope steepens past
// dirtSlope and rockSlope, grass elsewhere, each broken up by a fine pattern of its own. Lit and
// fogged as the meshes are. The GPU mesh of a terrain is built once and dropped with it; it is
// drawn in chunks (app/desktop/view/terrain_lod.h): those out of view are left out, the far ones
// drawn with fewer samples, in one call per terrain.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "app/desktop/view/terrain_lod.h"

namespace wg {

class HeightField;
class Terrain;
class World;

struct TerrainLighting {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec4 lightColor{0.8f};
    glm::vec4 ambient{0.2f};
    bool fog = false;
    glm::vec4 fogColor{0.5f};
    float fogDensity = 0.0f;
};

class TerrainPass {
  public:
    TerrainPass() = default;
    ~TerrainPass();
    TerrainPass(const TerrainPass&) = delete;
    TerrainPass& operator=(const TerrainPass&) = delete;

    // Draws into the bound framebuffer with depth testing on; returns the terrains drawn.
    int draw(const World& world, const TerrainLighting& lighting);
    // Triangles drawn in the last frame, skirts included.
    long lastTriangleCount() const { return triangles_; }

  private:
    struct GpuField {
        std::shared_ptr<const HeightField> field;  // the field the buffers were made from
        std::unique_ptr<TerrainLod> lod;
        unsigned vao = 0, vbo = 0, ebo = 0;
        bool seen = false;
    };
    void upload(GpuField& gpu);
    static void release(GpuField& gpu);

    unsigned program_ = 0;
    long triangles_ = 0;
    std::vector<TerrainLod::Range> ranges_;
    std::vector<int> counts_;
    std::vector<const void*> offsets_;
    std::map<const Terrain*, GpuField> fields_;
};

}  // namespace wg
