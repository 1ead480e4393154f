// The render world's joint overrides: a component on a drawn model's object sets named joints'
// rotations over the clip's pose before the skinning matrices are made, as the jeep's wheels are
// turned by the vehicle's motion.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "app/desktop/view/model_library.h"
#include "app/desktop/view/render_world.h"
#include "engine/core/world.h"
#include "engine/model/joint_overrides.h"
#include "platform/vehicle/wheel_joints.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

struct FixedJoints : ScriptComponent, JointOverrides {
    std::vector<JointRotation> rotations;
    const std::vector<JointRotation>& jointRotations() const override { return rotations; }
};

struct JeepView {
    test::ModelWorld m;
    World& world = m.world;
    ModelLibrary library{WG_ASSETS_DIR};
    RenderWorld render;
    SceneObject* jeep = nullptr;
    MeshRenderer* body = nullptr;

    JeepView() {
        render.setModels(&library);
        jeep = world.createObject("Jeep");
        SceneObject* o = world.createObject("Body", jeep);
        body = o->add<MeshRenderer>();
        body->model = "vehicles/ranger_jeep.glb";
    }
    void frame() {
        world.frame(1.0 / 60);
        render.sync(world);
    }
    // The skinning matrix of a joint of the jeep's skin.
    glm::mat4 joint(const char* name) const {
        for (const RenderInstance& i : render.instances()) {
            if (i.source != body || i.modelMesh < 0) continue;
            const ModelPart& part = library.part(i.modelMesh);
            if (part.skin < 0) continue;
            const Model& model = *library.asset(part.asset).model;
            const ModelSkin& skin = model.skins[static_cast<size_t>(part.skin)];
            for (size_t k = 0; k < skin.joints.size(); ++k)
                if (skin.joints[k] == model.findNode(name)) return render.jointMatrices(i.pose, part.skin)[k];
        }
        ADD_FAILURE() << "no skinned joint " << name;
        return glm::mat4(1.0f);
    }
};

// The front left wheel's centre and the top of its tyre, in the model's space.
const glm::vec3 kWheelFL(0.85f, 0.42f, 1.3f);
const glm::vec4 kTyreTop(0.85f, 0.84f, 1.3f, 1.0f);

TEST(JointOverrides, TurnTheNamedJointsOverTheClipsPose) {
    JeepView view;
    FixedJoints* joints = view.jeep->add<FixedJoints>();
    joints->rotations = {{"WheelFL", glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0))},
                         {"NoSuchJoint", glm::angleAxis(1.0f, glm::vec3(0, 1, 0))}};
    view.frame();
    glm::vec3 top = glm::vec3(view.joint("WheelFL") * kTyreTop);
    EXPECT_LT(glm::distance(top, kWheelFL + glm::vec3(0, 0, 0.42f)), 1e-3f) << "a quarter turn forwards";
    glm::mat4 rear = view.joint("WheelRL");
    EXPECT_LT(glm::distance(glm::vec3(rear * kTyreTop), glm::vec3(kTyreTop)), 1e-4f) << "the rest as the clip has them";
}

TEST(JointOverrides, TheWheelJointsRollTheJeepsWheelsAsItDrives) {
    JeepView view;
    WheelJoints* wheels = view.jeep->add<WheelJoints>();
    view.frame();
    view.jeep->setPosition({0, 0, glm::half_pi<float>() * wheels->wheelRadius});
    view.frame();
    for (const char* name : {"WheelFL", "WheelRR"}) {
        glm::mat4 m = view.joint(name);
        glm::vec3 up = glm::mat3(m) * glm::vec3(0, 1, 0);
        EXPECT_LT(glm::distance(up, glm::vec3(0, 0, 1)), 1e-3f) << name << " rolled a quarter turn";
    }
}

}  // namespace
}  // namespace wg
