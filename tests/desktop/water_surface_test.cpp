// Water surfaces: the materials the levels give their rivers, lakes, pools and moats are told
// from the rest, and drawn in batches of their own, last, without the checker the "Water"
// texture name used to bring.
#include <gtest/gtest.h>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/render_world.h"
#include "engine/core/world.h"

namespace wg {
namespace {

TEST(WaterSurface, TheLevelsWaterMaterialsReadAsWater) {
    struct Case {
        const char* name;
        const char* texture;
        bool water;
    };
    // The texture "Water" is enough under any name. Without it the name decides: "River" as a
    // whole, or a name containing "water" in either case. "RiverBank" guards against matching
    // every name that merely starts with "River".
    const Case cases[] = {
        {"River", "Water", true},     {"River", "", true},       {"LakeWater", "", true},
        {"SwampWater", "", true},     {"moatwater", "", true},   {"WaterSheet", "", true},
        {"Anything", "Water", true},  {"RiverBank", "", false},  {"Grass", "Grass", false},
        {"Mud", "", false},           {"", "", false},
    };
    for (const Case& c : cases) {
        Material m;
        m.name = c.name;
        m.mainTexture = c.texture;
        EXPECT_EQ(isWaterMaterial(m), c.water) << c.name << " / " << c.texture;
    }
}

TEST(WaterSurface, WaterIsBatchedLastUncheckeredAndBlended) {
    World world;
    // Returns the renderer so that a caller can still change the material before the sync, as the
    // glass below does.
    auto add = [&](const char* name, const char* material, const char* texture, glm::vec3 at) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        MeshRenderer* r = o->add<MeshRenderer>();
        r->primitive = Primitive::Plane;
        r->material.name = material;
        r->material.mainTexture = texture;
        return r;
    };
    // The river is added first on purpose: it can only end up in the last batch if the list
    // reorders it.
    add("River", "River", "Water", {0, 0, 5});
    add("Field", "Field", "Grass", {0, 0, 2});
    MeshRenderer* glass = add("Glass", "Glass", "", {0, 0, 1});
    // The alpha below 1 is what makes the glass see-through. The river's colour is left alone, so
    // its blending must come from being water.
    glass->material.color.a = 0.5f;
    RenderWorld render;
    render.sync(world);
    std::vector<const RenderInstance*> visible;
    // The loop variable has to be a reference: the list receives pointers, and the address of a
    // copy would dangle after each round.
    for (const RenderInstance& i : render.instances()) visible.push_back(&i);
    DrawList list;
    list.build(visible);
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_FALSE(list.batches[0].water);
    EXPECT_TRUE(list.batches[0].textured) << "other textured surfaces keep their pattern";
    EXPECT_TRUE(list.batches[1].seeThrough);
    EXPECT_FALSE(list.batches[1].water);
    // Order so far: opaque, then see-through, then water.
    const DrawBatch& water = list.batches[2];
    EXPECT_TRUE(water.water) << "drawn after everything else, over the ground";
    EXPECT_TRUE(water.seeThrough);
    EXPECT_FALSE(water.textured) << "no checker on water";
}

}  // namespace
}  // namespace wg
