/*
 * Checks the way from a world's components to batches ready to draw. The RenderWorld tests fill a
 * World, call sync and then read the instances, the sun, the local lights or what a frustum keeps;
 * after a change to the world they sync again before checking it. The DrawList test leaves the
 * world out: it makes instances and materials by hand, so that it knows which case each entry of
 * the built list came from, and rebuilds the list from several eye positions to see the order and
 * the choice of mesh change.
 */
#include "app/desktop/view/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "app/desktop/view/render_world.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

TEST(RenderWorld, HoldsEnabledRenderersOnActiveObjectsWithUprightNormals) {
    World world;
    SceneObject* parent = world.createObject("Parent");
    parent->setLocalPosition({10, 0, 0});
    SceneObject* wide = world.createObject("Wide", parent);
    wide->setLocalScale({4, 1, 1});
    wide->add<MeshRenderer>()->primitive = Primitive::Sphere;
    // Two ways to be left out: here the renderer's whole object is inactive, on the next line the
    // object stays active and only the component is off.
    world.createObject("Hidden")->add<MeshRenderer>()->object().setActive(false);
    world.createObject("Off")->add<MeshRenderer>()->setEnabled(false);

    RenderWorld render;
    render.sync(world);
    ASSERT_EQ(render.instances().size(), 1u);
    const RenderInstance& i = render.instances()[0];
    EXPECT_EQ(i.primitive, Primitive::Sphere);
    EXPECT_EQ(glm::vec3(i.model[3]), glm::vec3(10, 0, 0)) << "world position through the parent";
    // The primitive's own radius of 0.5 times the largest scale, 4, gives 2; the scales of 1 along
    // y and z do not count.
    EXPECT_FLOAT_EQ(i.radius, 2.0f) << "the sphere's bounds grow with its widest scale";
    // A sphere squashed along x: its normal at (1,1,0)/sqrt2 in mesh space leans towards y in the world.
    glm::vec3 n = glm::normalize(i.normalMatrix * glm::vec3(1, 1, 0));
    // The inverse transpose of the scale turns (1, 1, 0) into (0.25, 1, 0), so y wins. Using the
    // model matrix itself would give (4, 1, 0) and lean the normal towards x.
    EXPECT_GT(n.y, n.x);
}

// Instances follow their renderers through activation, movement, field changes and destruction.
TEST(RenderWorld, FollowsRenderersAsTheyComeMoveChangeAndGo) {
    test::ModelWorld m;  // the engine's types registered, so objects can be copied
    World& world = m.world;
    SceneObject* a = world.createObject("A");
    MeshRenderer* ra = a->add<MeshRenderer>();
    SceneObject* b = world.createObject("B");
    b->add<MeshRenderer>();
    SceneObject* sun = world.createObject("Sun");
    sun->add<Light>();
    RenderWorld render;
    render.sync(world);
    ASSERT_EQ(render.instances().size(), 2u);
    ASSERT_NE(render.sun(), nullptr);

    a->setLocalPosition({0, 5, 0});
    ra->material.color = {1, 0, 0, 1};
    ra->primitive = Primitive::Capsule;
    render.sync(world);
    const RenderInstance* ia = nullptr;
    // The instance is found by its source, so the test does not depend on the order of the list.
    // The search is repeated after the next sync rather than keeping this pointer, as a sync may
    // rearrange the instances.
    for (const RenderInstance& i : render.instances())
        if (i.source == ra) ia = &i;
    ASSERT_NE(ia, nullptr);
    EXPECT_EQ(ia->centre, glm::vec3(0, 5, 0)) << "a moved object moves its instance";
    EXPECT_EQ(ia->material->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(ia->radius, 1.0f) << "a changed primitive changes the bounds";
    EXPECT_FALSE(ia->mirrored);
    // One negative axis makes the determinant negative, which reverses the winding of the
    // triangles; two would cancel out.
    a->setLocalScale({-1, 1, 1});
    render.sync(world);
    for (const RenderInstance& i : render.instances()) {
        if (i.source == ra) {
            EXPECT_TRUE(i.mirrored) << "a negative scale mirrors the instance";
        }
    }

    b->setActive(false);
    sun->setActive(false);
    render.sync(world);
    ASSERT_EQ(render.instances().size(), 1u);
    EXPECT_EQ(render.instances()[0].source, ra);
    EXPECT_EQ(render.sun(), nullptr);

    // A copy made at run time is a renderer of its own, listed beside its original.
    SceneObject* copy = world.instantiate(*a);
    render.sync(world);
    ASSERT_EQ(render.instances().size(), 2u);
    // The copy goes, B comes back and A goes before the next sync, so a single sync has to take in
    // all three changes.
    world.destroyImmediate(copy);

    b->setActive(true);
    world.destroyImmediate(a);
    render.sync(world);
    ASSERT_EQ(render.instances().size(), 1u) << "a destroyed renderer loses its instance";
    EXPECT_EQ(render.instances()[0].source, b->get<MeshRenderer>());
    // Asks the registry itself, to show that destroyed renderers have left it and are not merely
    // skipped when instances are made.
    EXPECT_EQ(RenderRegistry::of(world).renderers().size(), 1u);
}

// The shader takes a few point and spot lights: those that reach nearest the camera.
TEST(RenderWorld, PicksTheLocalLightsThatReachNearestTheEye) {
    struct Case {
        const char* name;
        LightType type;
        float x, range, intensity;
    };
    // What ranks a light is its distance less its range: BigFarSpot 40 - 60 = -20, NearLamp 5 - 2
    // = 3, MidLamp 20 - 10 = 10, FarLamp 100 - 10 = 90. The other three must never be picked.
    const Case cases[] = {
        {"Sun", LightType::Directional, 0, 10, 1}, {"FarLamp", LightType::Point, 100, 10, 1},
        {"NearLamp", LightType::Point, 5, 2, 1},   {"BigFarSpot", LightType::Spot, 40, 60, 1},
        {"Dark", LightType::Point, 1, 10, 0},      {"NoReach", LightType::Point, 1, 0, 1},
        {"MidLamp", LightType::Point, 20, 10, 1},
    };
    World world;
    for (const Case& c : cases) {
        SceneObject* o = world.createObject(c.name);
        o->setLocalPosition({c.x, 0, 0});
        Light* l = o->add<Light>();
        l->lightType = c.type;
        l->range = c.range;
        l->intensity = c.intensity;
    }
    RenderWorld render;
    render.sync(world);
    std::vector<const Light*> picked;
    // With room for three, FarLamp is the one of the four usable lights that drops out.
    render.localLights(glm::vec3(0), 3, picked);
    std::vector<std::string> names;
    for (const Light* l : picked) names.push_back(l->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"BigFarSpot", "NearLamp", "MidLamp"}))
        << "a wide light far away reaches nearer than a small one close by";
    // The same vector is passed again: a count of 4 and not 7 shows that the call replaces what
    // was in it.
    render.localLights(glm::vec3(0), 8, picked);
    EXPECT_EQ(picked.size(), 4u) << "no sun, no dark light, no light without reach";
}

TEST(RenderWorld, KeepsOnlyWhatMeetsTheFrustum) {
    World world;
    // With the far plane at 100, -20 lies behind the camera and 200 beyond its reach; 5 and 50
    // remain.
    for (float z : {-20.0f, 5.0f, 50.0f, 200.0f})
        world.createObject("P")->add<MeshRenderer>()->object().setLocalPosition({0, 0, z});
    RenderWorld render;
    render.sync(world);
    glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    std::vector<const RenderInstance*> seen;
    render.visible(Frustum::fromViewProjection(projection * view), seen);
    ASSERT_EQ(seen.size(), 2u) << "behind the camera and beyond the far plane are left out";
    // These two checks also hold the result to the order in which the objects were created.
    EXPECT_FLOAT_EQ(seen[0]->centre.z, 5.0f);
    EXPECT_FLOAT_EQ(seen[1]->centre.z, 50.0f);
}

// One batch per mesh and material look; see-through batches come last; each batch's range of
// instance data holds its own instances.
TEST(DrawList, BatchesByMeshAndMaterialLook) {
    struct Case {
        Primitive primitive;
        glm::vec4 color;
        glm::vec2 offset;
    };
    // Five cases make four batches: the red and blue boxes together, the sphere, the box with a
    // texture offset, and the box with alpha 0.5, which is see-through and so comes last.
    const Case cases[] = {
        {Primitive::Box, {1, 0, 0, 1}, {0, 0}},    {Primitive::Sphere, {1, 1, 1, 1}, {0, 0}},
        {Primitive::Box, {0, 1, 0, 0.5f}, {0, 0}}, {Primitive::Box, {0, 0, 1, 1}, {0, 0}},
        {Primitive::Box, {1, 1, 0, 1}, {0.5f, 0}},
    };
    // Both vectors get their full size at once, because instances point into materials and visible
    // points into instances; growing either later could leave those pointers dangling.
    std::vector<Material> materials(std::size(cases));
    std::vector<RenderInstance> instances(std::size(cases));
    std::vector<const RenderInstance*> visible;
    for (size_t k = 0; k < std::size(cases); ++k) {
        materials[k].color = cases[k].color;
        materials[k].mainTextureOffset = cases[k].offset;
        instances[k].primitive = cases[k].primitive;
        instances[k].material = &materials[k];
        // The x position is the case's index. It travels through the model matrix, so the loop
        // below can read it back and look up the case an entry came from.
        instances[k].centre = glm::vec3(float(k), 0, 0);
        instances[k].radius = 1;
        instances[k].model = glm::translate(glm::mat4(1), instances[k].centre);
        visible.push_back(&instances[k]);
    }
    DrawList list;
    list.build(visible);
    list.build(visible);  // a rebuilt list starts afresh
    ASSERT_EQ(list.instances.size(), std::size(cases));
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_TRUE(list.batches.back().seeThrough);
    EXPECT_EQ(list.batches.back().count, 1);
    int total = 0;
    for (const DrawBatch& b : list.batches) {
        // Each batch must start where the one before it ended, so the ranges leave no gap and do
        // not overlap.
        EXPECT_EQ(b.first, total);
        for (int k = b.first; k < b.first + b.count; ++k) {
            int source = static_cast<int>(list.instances[k].model[3].x);
            EXPECT_EQ(cases[source].primitive, b.primitive);
            EXPECT_EQ(cases[source].offset, b.textureOffset);
            EXPECT_EQ(cases[source].color, list.instances[k].color) << "colour travels per instance";
        }
        total += b.count;
    }
    EXPECT_EQ(list.batches[0].count, 2) << "the red and blue boxes share one call";
    EXPECT_EQ(list.instances[0].model[3].x, 0.0f) << "the red box, nearer the eye at the origin, first";
    // From x = 10 the blue box at 3 is 7 away and the red one at 0 is 10 away, so their order
    // within the shared batch turns round.
    list.build(visible, glm::vec3(10, 0, 0));
    EXPECT_EQ(list.instances[0].model[3].x, 3.0f) << "seen from the other side the blue box comes first";
    for (const DrawBatch& b : list.batches) EXPECT_FALSE(b.coarse) << "near instances keep their fine mesh";
    // The instances are now 996 to 1000 away, against 6 to 10 before, with the same radius of 1.
    list.build(visible, glm::vec3(1000, 0, 0));
    ASSERT_EQ(list.batches.size(), 4u) << "far away the same batches";
    for (const DrawBatch& b : list.batches) EXPECT_TRUE(b.coarse) << "far instances take the coarse mesh";
}

}  // namespace
}  // namespace wg
