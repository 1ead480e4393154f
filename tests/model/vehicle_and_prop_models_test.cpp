// The committed vehicle and prop models (made by tools/art/props/build.py) keep what the game
// relies on: a four-wheeler's wheels each on a joint at its own axle, touching the ground, so a
// wheel rolls and steers in place; a prop drawn in a scaled primitive's place stays inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/model/model_loader.h"
#include "engine/model/pose.h"
#include "tests/support/test_files.h"

namespace wg {
namespace {

using test_files::loadAssetModel;

struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    int count = 0;
    glm::vec3 sum{0.0f};
    void add(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        sum += p;
        ++count;
    }
};

// The vertices bound (with full weight) to one joint of the model's skin.
Bounds jointVertices(const Model& m, int skinJoint) {
    Bounds b;
    for (const ModelMesh& mesh : m.meshes)
        for (const ModelPrimitive& p : mesh.primitives)
            for (size_t v = 0; v < p.positions.size(); ++v)
                if (p.joints[v].x == skinJoint && p.weights[v].x > 0.999f) b.add(p.positions[v]);
    return b;
}

class FourWheeler : public testing::TestWithParam<const char*> {};

TEST_P(FourWheeler, EachWheelTurnsAboutItsOwnAxleAndTouchesTheGround) {
    auto m = loadAssetModel(GetParam());
    ASSERT_TRUE(m);
    ASSERT_EQ(m->skins.size(), 1u);
    const ModelSkin& skin = m->skins[0];
    Pose rest;
    restPose(*m, rest);
    std::vector<glm::mat4> globals;
    globalMatrices(*m, rest, globals);

    struct Wheel {
        const char* name;
        float side, end;  // +x is the model's left; +z its front
    };
    for (const Wheel& w : {Wheel{"WheelFL", 1, 1}, Wheel{"WheelFR", -1, 1}, Wheel{"WheelRL", 1, -1},
                           Wheel{"WheelRR", -1, -1}}) {
        SCOPED_TRACE(w.name);
        int node = m->findNode(w.name);
        ASSERT_GE(node, 0);
        auto at = std::find(skin.joints.begin(), skin.joints.end(), node);
        ASSERT_NE(at, skin.joints.end()) << "the wheel is not a joint of the skin";
        Bounds b = jointVertices(*m, int(at - skin.joints.begin()));
        ASSERT_GT(b.count, 100) << "no wheel follows the joint";
        glm::vec3 axle = glm::vec3(globals[size_t(node)][3]);
        glm::vec3 middle = (b.lo + b.hi) * 0.5f;
        EXPECT_NEAR(middle.y, axle.y, 0.02f);
        EXPECT_NEAR(middle.z, axle.z, 0.02f);
        EXPECT_NEAR(b.lo.y, 0.0f, 0.01f) << "the tyre does not stand on the ground";
        EXPECT_GT(axle.x * w.side, 0.5f);
        EXPECT_GT(axle.z * w.end, 0.9f);
    }
    const AnimationClip* drive = m->findClip("Drive");
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(drive->loops);
    EXPECT_NE(m->findClip("Idle"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, FourWheeler,
                         testing::Values("vehicles/ranger_jeep.glb", "vehicles/convoy_jeep.glb",
                                         "vehicles/trail_scout.glb", "vehicles/ridge_pickup.glb",
                                         "vehicles/safari_wagon.glb", "vehicles/dune_racer.glb"));

// Props drawn by a prefab's scaled primitive keep to its volume, so what is drawn matches the
// collider the primitive stood for: the unit box (-0.5 .. 0.5) or the unit cylinder (y -1 .. 1).
TEST(PropModels, FittedPropsStayInsideThePrimitiveTheyReplace) {
    struct Case {
        const char* file;
        glm::vec3 half;  // the primitive's half extents
        float slack;     // how far a handle or stud may stand out, as a share of the extent
    };
    const Case cases[] = {
        {"props/road_barrier.glb", {0.5f, 0.5f, 0.5f}, 0.01f},
        {"props/chicane_barrier.glb", {0.5f, 0.5f, 0.5f}, 0.01f},
        {"props/station_door_panel.glb", {0.5f, 0.5f, 0.5f}, 0.02f},
        {"props/gate_leaf.glb", {0.5f, 0.5f, 0.5f}, 0.02f},
        {"props/door_leaf.glb", {0.5f, 0.5f, 0.5f}, 0.25f},  // its pulls stand out of the leaf
        {"props/spike_pit.glb", {0.5f, 0.5f, 0.5f}, 0.02f},
        {"props/thorns.glb", {0.5f, 0.5f, 0.5f}, 0.05f},
        {"props/thorn_bush.glb", {0.5f, 0.5f, 0.5f}, 0.0f},
        {"props/cage.glb", {0.5f, 1.0f, 0.5f}, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto m = loadAssetModel(c.file);
        ASSERT_TRUE(m);
        Bounds b;
        for (const ModelMesh& mesh : m->meshes)
            for (const ModelPrimitive& p : mesh.primitives)
                for (const glm::vec3& v : p.positions) b.add(v);
        ASSERT_GT(b.count, 0);
        for (int k = 0; k < 3; ++k) {
            float limit = c.half[k] * (1.0f + 2.0f * c.slack) + 1e-4f;
            EXPECT_LE(b.hi[k], limit) << "axis " << k;
            EXPECT_GE(b.lo[k], -limit) << "axis " << k;
            // and it fills the volume: no model drawn at half the size of its collider
            EXPECT_GT(b.hi[k] - b.lo[k], c.half[k] * 1.7f) << "axis " << k;
        }
    }
}

}  // namespace
}  // namespace wg
