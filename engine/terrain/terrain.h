#pragma once
// Terrain: the height-field ground of a level. Its heights come from `heightMap`, a 16-bit
// greyscale PNG below the assets folder ("textures/terrain/slope.png"), or, when that is empty, from
// the generated `profile`. The field is centred on the object, `size` metres along x and z, its
// heights 0..heightScale above the object; the object's rotation turns it, its scale is not used.
//
// The field is built the first time anyone asks for it (the collider, the navigation mesh, the
// renderer) and kept. A field that cannot be built leaves the terrain empty and logs one error
// naming the object, the file and the field.
//
// The render fields blend the ground's materials: sand below sandHeight, rock on slopes steeper
// than rockSlope degrees, dirt from dirtSlope up to there, grass elsewhere.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/terrain/height_source.h"
#include "engine/terrain/terrain_dressing.h"

namespace wg {

class World;

WG_ENUM(TerrainProfile, {"flat", 0}, {"slope", 1}, {"valley", 2}, {"hill", 3}, {"noise", 4})

class Terrain : public Component {
  public:
    std::string heightMap;
    glm::vec2 size{100.0f, 100.0f};
    int resolution = 65;  // samples a side; for a height map, 0 takes the image's own
    float heightScale = 10.0f;
    TerrainProfile profile = TerrainProfile::Flat;
    int seed = 1;
    float featureSize = 25.0f;
    int octaves = 4;
    float sandHeight = 0.5f;
    float dirtSlope = 18.0f;
    float rockSlope = 32.0f;
    // Models stood on the ground, painted or scattered (engine/terrain/terrain_dressing.h).
    std::vector<TerrainDressing> dressing;

    GroundRules groundRules() const { return {sandHeight, dirtSlope, rockSlope}; }

    static void describe(Describe<Terrain>& d) {
        d.field("heightMap", &Terrain::heightMap);
        d.field("size", &Terrain::size);
        d.field("resolution", &Terrain::resolution);
        d.field("heightScale", &Terrain::heightScale);
        d.field("profile", &Terrain::profile);
        d.field("seed", &Terrain::seed);
        d.field("featureSize", &Terrain::featureSize);
        d.field("octaves", &Terrain::octaves);
        d.field("sandHeight", &Terrain::sandHeight);
        d.field("dirtSlope", &Terrain::dirtSlope);
        d.field("rockSlope", &Terrain::rockSlope);
        d.field("dressing", &Terrain::dressing);
    }

    // Null when the field could not be built (error() tells why).
    std::shared_ptr<const HeightField> heightField();
    const std::string& error() const { return error_; }
    // Forgets the built field, so that changed fields take effect at the next request.
    void invalidate();

    // The ground's world height below a world point; nullopt off the terrain or without a field.
    std::optional<float> groundHeightAt(glm::vec3 world);

    // Builds the field a terrain's fields describe, its height map read below assetsDir; null with
    // `error` set (naming the object, the file and the field) when it cannot be built.
    static std::shared_ptr<const HeightField> buildField(const Terrain& terrain, const std::string& assetsDir,
                                                         std::string& error);

  protected:
    void activated() override;  // listed in the world's RenderRegistry while active
    void deactivated() override;

  private:
    std::shared_ptr<const HeightField> field_;
    std::string error_;
    bool tried_ = false;
};

// Where terrains find their height maps. installTerrain provides it; without it, "assets".
struct TerrainAssets {
    std::string assetsDir = "assets";
};

void installTerrain(World& world, const std::string& assetsDir);

}  // namespace wg
