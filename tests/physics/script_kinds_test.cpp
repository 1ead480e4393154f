// Event delivery tells scripts from other components by their class, remembering the answer per
// class: it must stay the one dynamic_cast gives when classes come mixed on an object.
#include "engine/physics/detail/script_kinds.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace wg {
namespace {

class PlainScript : public ScriptComponent {};
class DerivedScript : public PlainScript {};

TEST(ScriptKinds, AnswersAsDynamicCastDoesForEachClass) {
    SceneObject object("Holder");
    Component* components[] = {object.add<PlainScript>(), object.add<RigidBody>(),
                               object.add<DerivedScript>(), object.add<PlainScript>(),
                               object.add<RigidBody>()};
    ScriptKinds kinds;
    for (int pass = 0; pass < 2; ++pass)  // the first pass learns each class, the second recalls it
        for (Component* c : components)
            EXPECT_EQ(kinds.asScript(*c), dynamic_cast<ScriptComponent*>(c))
                << c->typeName() << " pass " << pass;
}

}  // namespace
}  // namespace wg
