// A terrain's dressing: where its painted and scattered models stand, and the check of its layers.
#include "engine/terrain/terrain_dressing.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/height_source.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_check.h"

namespace wg {
namespace {

// A 40 x 40 m hill, 8 m high: grass on the flats and the top, dirt and rock on its flanks, and sand
// round its foot where the ground lies under 0.5 m.
HeightField hill() {
    GeneratedFieldDesc d;
    d.profile = TerrainProfile::Hill;
    // 41 samples over 40 m put one on each metre, with the middle sample at the centre, where the
    // top is expected.
    d.resolution = 41;
    d.size = {40, 40};
    d.heightScale = 8;
    return generateHeightField(d);
}

TEST(TerrainDressing, PaintedModelsStandOnTheGroundAndThoseOffItAreLeftOut) {
    HeightField field = hill();
    TerrainDressing layer;
    layer.model = "rock.glb";
    // The field is centred on the origin and reaches 20 m each way, so the third spot is dropped
    // and the other two keep their order.
    layer.positions = {{0, 0}, {5, -3}, {30, 0}};
    // The smallest and largest scale; a model's own scale has to fall between them, ends included.
    layer.scale = {0.5f, 2.0f};
    std::vector<DressingPlace> places = placeDressing(layer, field, {});
    ASSERT_EQ(places.size(), 2u) << "(30, 0) lies off the 40 m field";
    EXPECT_EQ(places[1].position.x, 5.0f);
    EXPECT_EQ(places[1].position.z, -3.0f);
    for (const DressingPlace& p : places) {
        EXPECT_FLOAT_EQ(p.position.y, field.heightAt(p.position.x, p.position.z));
        EXPECT_GE(p.scale, 0.5f);
        EXPECT_LE(p.scale, 2.0f);
    }
    EXPECT_GT(places[0].position.y, 7.0f) << "the hill's top";
}

// A scatter keeps to its ground, holds its density there, and comes back the same from its seed.
TEST(TerrainDressing, AScatterKeepsToItsGroundAndItsSeed) {
    HeightField field = hill();
    // The same rules go to the placing and to groundAt() below. With different ones, a model could
    // rightly stand on ground that the check calls by another name.
    const GroundRules rules;
    struct Case {
        TerrainGround ground;
    };
    for (TerrainGround ground : {TerrainGround::Any, TerrainGround::Grass, TerrainGround::Dirt,
                                 TerrainGround::Rock, TerrainGround::Sand}) {
        TerrainDressing layer;
        layer.model = "tuft.glb";
        // Density counts models per 100 square metres, so 25 * 1600 / 100 gives 400.
        layer.density = 25;  // 400 tries over the 1600 square metres
        layer.ground = ground;
        layer.seed = 7;
        std::vector<DressingPlace> places = placeDressing(layer, field, rules);
        // With no ground asked for, every try becomes a model. Otherwise tries that land on other
        // ground are lost and not made up for, so the count falls below 400, yet not to 0, because
        // the hill has some of each ground.
        if (ground == TerrainGround::Any) {
            EXPECT_EQ(places.size(), 400u);
        } else {
            EXPECT_GT(places.size(), 0u) << static_cast<int>(ground);
            EXPECT_LT(places.size(), 400u) << static_cast<int>(ground);
        }
        for (const DressingPlace& p : places) {
            ASSERT_TRUE(field.contains(p.position.x, p.position.z));
            if (ground != TerrainGround::Any) {
                EXPECT_EQ(groundAt(field, rules, p.position.x, p.position.z), ground);
            }
        }
        // The same layer has to give the same places in the same order, not just the same set,
        // since they are compared index by index.
        std::vector<DressingPlace> again = placeDressing(layer, field, rules);
        ASSERT_EQ(again.size(), places.size());
        for (size_t k = 0; k < places.size(); ++k) EXPECT_EQ(again[k].position, places[k].position);
        layer.seed = 8;
        std::vector<DressingPlace> other = placeDressing(layer, field, rules);
        // Comparing the first place is enough to tell two scatters apart. The tests for empty
        // lists come first so that other[0] and places[0] are read only when they exist.
        EXPECT_TRUE(other.empty() || places.empty() || other[0].position != places[0].position)
            << "another seed scatters elsewhere";
    }
}

TEST(TerrainDressing, AnOverlyDenseScatterIsCutAndSaysSo) {
    HeightField field = hill();
    TerrainDressing layer;
    layer.model = "tuft.glb";
    // Asks for 16 million models on 1600 square metres, far past the cap, so exactly the cap must
    // come back, with the note filled in.
    layer.density = 1e6f;
    std::string note;
    EXPECT_EQ(placeDressing(layer, field, {}, &note).size(), kMaxDressingPerLayer);
    EXPECT_NE(note.find("are placed"), std::string::npos) << note;
}

TEST(TerrainDressing, TheCheckNamesEachFaultyLayerAndField) {
    World world;
    SceneObject* ground = world.createObject("Ground");
    Terrain* terrain = ground->add<Terrain>();
    HeightField field = hill();
    // Takes just the values the cases vary; the model is set for all of them, so a missing one
    // cannot add errors of its own.
    auto layer = [](std::vector<glm::vec2> positions, float density, glm::vec2 scale) {
        TerrainDressing d;
        d.model = "rock.glb";
        d.positions = std::move(positions);
        d.density = density;
        d.scale = scale;
        return d;
    };
    // Layer 0 is sound and must stay silent. Layer 1 has its second spot at x = 25, past the edge
    // at 20. Layer 2 earns two errors, since a negative density is out of range and also places
    // nothing. Layer 3 has one scale of 0, and layer 4 has neither positions nor density.
    terrain->dressing = {layer({{1, 1}}, 0, {1, 1}), layer({{1, 1}, {25, -2.5f}}, 0, {1, 1}),
                         layer({}, -1, {1, 1}), layer({{0, 0}}, 0, {0, 1}), layer({}, 0, {1, 1})};
    std::vector<std::string> errors = checkDressing(*terrain, field);
    const std::vector<std::string> expected = {
        "Terrain on /Ground: dressing[1].positions[1]: (25, -2.5) lies outside the terrain's 40 x 40 m",
        "Terrain on /Ground: dressing[2].density: must be a number of models per 100 square metres, 0 or more",
        "Terrain on /Ground: dressing[2]: places nothing (no positions and no density)",
        "Terrain on /Ground: dressing[3].scale: both scales must be above 0",
        "Terrain on /Ground: dressing[4]: places nothing (no positions and no density)"};
    // Whole lists are compared, so extra messages fail too, and so does any order other than layer
    // by layer. Indexes in the messages count from 0.
    EXPECT_EQ(errors, expected);
}

}  // namespace
}  // namespace wg
