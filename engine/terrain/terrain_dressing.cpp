/*
 * Sorts ground into kinds and works out where a layer's models stand. placeDressing takes the
 * painted positions first and then the scatter, with groundAt deciding which scattered points
 * stay. Places, turns and scales come from one random stream seeded by the layer, so the order and
 * number of draws are part of the result: changing either moves existing dressing.
 */
#include "engine/terrain/terrain_dressing.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/height_field.h"

namespace wg {

namespace {

// splitmix64: small, fast and the same on every machine.
struct Scatter {
    uint64_t state;
    // Adding 1 keeps seed 0 from starting at state 0; negative seeds wrap.
    explicit Scatter(int seed) : state(0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(seed) + 1)) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 24 bits fit a float exactly, so rounding can never produce 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
};

}  // namespace

// The order of tests matters. Low ground is sand however steep it is, and rock is tested before
// dirt because a rock slope also passes the dirt test.
TerrainGround groundAt(const HeightField& field, const GroundRules& rules, float x, float z) {
    if (field.heightAt(x, z) < rules.sandHeight) return TerrainGround::Sand;
    // The unit normal's y is the cosine of the slope; 0.9 gives about 25.8 degrees, dirt under the
    // default rules. The clamp keeps a rounding error above 1 from making acos return NaN.
    float slope = glm::degrees(std::acos(std::clamp(field.normalAt(x, z).y, -1.0f, 1.0f)));
    if (slope >= rules.rockSlope) return TerrainGround::Rock;
    if (slope >= rules.dirtSlope) return TerrainGround::Dirt;
    return TerrainGround::Grass;
}

std::vector<DressingPlace> placeDressing(const TerrainDressing& layer, const HeightField& field,
                                         const GroundRules& rules, std::string* note) {
    std::vector<DressingPlace> out;
    if (field.empty()) return out;
    Scatter random(layer.seed);
    // The two scales may be given in either order.
    const float lo = std::min(layer.scale.x, layer.scale.y), hi = std::max(layer.scale.x, layer.scale.y);
    auto add = [&](float x, float z) {
        DressingPlace p;
        p.position = glm::vec3(x, field.heightAt(x, z), z);
        // Yaw is drawn before scale, two draws for each model placed.
        p.yaw = random.unit() * 6.2831853f;
        p.scale = lo + (hi - lo) * random.unit();
        out.push_back(p);
    };
    for (const glm::vec2& at : layer.positions)
        if (field.contains(at.x, at.y)) add(at.x, at.y);
    if (!(layer.density > 0.0f) || !std::isfinite(layer.density)) return out;
    const glm::vec2 size = field.size();
    double wanted = static_cast<double>(layer.density) * size.x * size.y / 100.0;
    // Capped while still a double, since converting one too large for size_t is undefined. The
    // fraction is dropped: density 2 on 100 x 100 m gives 200 tries, and fewer than one wanted
    // gives none.
    size_t tries = static_cast<size_t>(std::min<double>(wanted, static_cast<double>(kMaxDressingPerLayer)));
    if (note && wanted > static_cast<double>(kMaxDressingPerLayer))
        *note = "a density of " + std::to_string(layer.density) + " asks for " +
                std::to_string(static_cast<long long>(wanted)) + " models; " +
                std::to_string(kMaxDressingPerLayer) + " are placed";
    // Points are drawn over the whole field and kept where the ground is of the layer's kind, so
    // the density holds per square metre of that ground.
    for (size_t k = 0; k < tries; ++k) {
        // Separate declarators fix the order of the draws, x before z; as arguments of one call
        // their order would be unspecified.
        float x = (random.unit() - 0.5f) * size.x, z = (random.unit() - 0.5f) * size.y;
        if (layer.ground != TerrainGround::Any && groundAt(field, rules, x, z) != layer.ground) {
            // These stand in for the yaw and scale that add would draw, so every try uses four
            // numbers and new ground rules do not move the other points.
            random.next();  // keep the stream in step whatever the ground
            random.next();
            continue;
        }
        add(x, z);
    }
    return out;
}

}  // namespace wg
