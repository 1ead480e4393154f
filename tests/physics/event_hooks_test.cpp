// Physics events reach a script that overrides only the hook for them: delivery leaves out the
// scripts without a phase's hook, and must not leave out one whose class has no other hook.
#include <gtest/gtest.h>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

class ContactOnly : public ScriptComponent {
  public:
    int contacts = 0;
    void onContact(const Contact&) override { ++contacts; }
};
class EnterOnly : public ScriptComponent {
  public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};
class ExitOnly : public ScriptComponent {
  public:
    int exits = 0;
    void onTriggerExit(Collider&) override { ++exits; }
};

// A ball falls through a sensor onto the floor: one enter and one exit for the sensor's scripts,
// then one contact for the ball's and the floor's.
TEST(PhysicsEventHooks, AScriptWithOnlyOneHookHearsItsEvent) {
    GlueWorld glue;
    auto* floorContacts = glue.floor()->object().add<ContactOnly>();
    SceneObject& sensor = glue.box("Sensor", {0, 2, 0}, {4, 1, 4}, true)->object();
    auto* enters = sensor.add<EnterOnly>();
    auto* exits = sensor.add<ExitOnly>();
    SceneObject* ball = glue.ball("Ball", {0, 4, 0}, 0.25f);
    auto* ballContacts = ball->add<ContactOnly>();
    glue.run(3);
    EXPECT_EQ(enters->enters, 1);
    EXPECT_EQ(exits->exits, 1);
    EXPECT_EQ(ballContacts->contacts, 1);
    EXPECT_EQ(floorContacts->contacts, 1);
}

}  // namespace
}  // namespace wg::physics_test
