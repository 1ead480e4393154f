#pragma once
// A terrain's dressing: models stood on its ground (trees, rocks, grass tufts), each layer one
// model, either painted (a list of places) or scattered (a density over the ground, kept to one
// kind of ground, from a seed: the same seed gives the same scatter). Places are worked out from
// the height field alone, so the headless build and the desktop agree on where everything stands;
// only the desktop draws them.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/reflect/describe.h"

namespace wg {

class HeightField;

// The ground kinds a terrain is drawn in (by height and slope); `Any` scatters on all of them.
enum class TerrainGround { Any, Grass, Dirt, Rock, Sand };
WG_ENUM(TerrainGround, {"any", 0}, {"grass", 1}, {"dirt", 2}, {"rock", 3}, {"sand", 4})

struct TerrainDressing {
    std::string model;                 // a .glb below models/, as a MeshRenderer names one
    std::vector<glm::vec2> positions;  // painted: x, z in metres from the terrain's centre
    float density = 0.0f;              // scattered: models per 100 square metres of the ground
    TerrainGround ground = TerrainGround::Any;  // scattered only on this ground
    int seed = 1;
    glm::vec2 scale{1.0f, 1.0f};  // each model's scale, picked between the two
    bool castShadows = true;

    bool operator==(const TerrainDressing&) const = default;

    static void describe(Describe<TerrainDressing>& d) {
        d.field("model", &TerrainDressing::model);
        d.field("positions", &TerrainDressing::positions);
        d.field("density", &TerrainDressing::density);
        d.field("ground", &TerrainDressing::ground);
        d.field("seed", &TerrainDressing::seed);
        d.field("scale", &TerrainDressing::scale);
        d.field("castShadows", &TerrainDressing::castShadows);
    }
};

// What decides the ground kind at a point: the terrain's render fields.
struct GroundRules {
    float sandHeight = 0.5f;
    float dirtSlope = 18.0f;  // degrees
    float rockSlope = 32.0f;
};

TerrainGround groundAt(const HeightField& field, const GroundRules& rules, float x, float z);

// One dressed model in the terrain's own space (before its object's transform).
struct DressingPlace {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // radians about the up axis
    float scale = 1.0f;
};

// At most this many models a layer; a denser scatter is cut to it (and says so in `note`).
inline constexpr size_t kMaxDressingPerLayer = 200000;

// The places of one layer on the field: painted positions inside the field (those outside are
// skipped), then the scatter. Each model turned and scaled by the layer's seed.
std::vector<DressingPlace> placeDressing(const TerrainDressing& layer, const HeightField& field,
                                         const GroundRules& rules, std::string* note = nullptr);

}  // namespace wg
