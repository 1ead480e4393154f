// The timed switches: each delayed one with delay 0, a paused game and its task object hidden
// mid-wait; then what each member of the family does differently.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/reflect/registry.h"
#include "engine/render/render_settings.h"
#include "mission/auto_active_objects.h"
#include "mission/auto_add_component.h"
#include "mission/auto_component_status.h"
#include "mission/auto_de_active_objects.h"
#include "mission/auto_layer_update.h"
#include "mission/auto_parent_remove.h"
#include "mission/auto_sound_play.h"
#include "mission/auto_time_scale.h"
#include "mission/invoke.h"
#include "mission/set_active_status.h"
#include "tests/mission/props_fixture.h"

namespace wg::testing {
namespace {

// The task object is hidden before the prop is made, so a test can add and set up scripts on an
// object that is inactive in the hierarchy and then start them together with show().
struct Switches : PropsScene {
    SceneObject* taskObject = nullptr;
    SceneObject* prop = nullptr;
    SceneObject* target = nullptr;

    // The base SetUp has to run first, because root and level(0) come from the scene it builds.
    void SetUp() override {
        PropsScene::SetUp();
        taskObject = child(level(0), "Task");
        taskObject->setActive(false);
        prop = child(taskObject, "Prop");
        // The target hangs from the root and not from the task object, so hiding the task object
        // leaves it alone and a change of its state comes from a script.
        target = child(root, "Target");
    }
    void show() { taskObject->setActive(true); }
};

// Adds the script with the given delay to the prop and returns the test of "it has switched".
using Arrange = std::function<std::function<bool()>(Switches&, float delay)>;
// One row of the parameterized tests. The name becomes part of a test name, so it must be unique
// and made of letters, digits and underscores. The test that arrange returns refers to the fixture
// or its objects and must not outlive them.
struct DelayedSwitch {
    const char* name;
    Arrange arrange;
};

const DelayedSwitch kDelayed[] = {
    {"AutoActiveObjects",
     [](Switches& s, float delay) {
         // The target starts hidden, since otherwise "is active" would hold before the script did
         // anything.
         s.target->setActive(false);
         auto* script = s.prop->add<AutoActiveObjects>();
         // The empty slot comes first, so the test passes only if the script gets past a null
         // entry and still reaches the target behind it.
         script->ObjectsToActive = {nullptr, s.target};
         script->Delay = delay;
         return std::function<bool()>([&s] { return s.target->activeSelf(); });
     }},
    {"AutoDeActiveObjects",
     [](Switches& s, float delay) {
         auto* script = s.prop->add<AutoDeActiveObjects>();
         script->ObjectsToActive = {nullptr, s.target};
         script->Delay = delay;
         return std::function<bool()>([&s] { return !s.target->activeSelf(); });
     }},
    {"SetActiveStatus",
     [](Switches& s, float delay) {
         auto* script = s.prop->add<SetActiveStatus>();
         script->SetActiveFalse = true;
         script->Delay = delay;
         // This script hides the very object it sits on. The object's own flag is read, because
         // the prop also counts as inactive in the hierarchy while the task object is hidden.
         return std::function<bool()>([&s] { return !s.prop->activeSelf(); });
     }},
    {"AutoComponentStatus",
     [](Switches& s, float delay) {
         auto* animator = s.prop->add<AnimParams>();
         // The script is given no reference to the animator: it has to find it on its own object.
         auto* script = s.prop->add<AutoComponentStatus>();
         script->DoDeactive = true;
         script->delay = delay;
         return std::function<bool()>([animator] { return !animator->enabled(); });
     }},
    {"AutoAddComponent",
     [](Switches& s, float delay) {
         auto* script = s.prop->add<AutoAddComponent>();
         script->component_Name = AutoAddComponent::ComponentName::SoundSource;
         script->Delay = delay;
         // The component does not exist when the row is arranged, so it is looked up anew at each
         // call and not captured as a pointer.
         return std::function<bool()>([&s] { return s.prop->get<AudioSource>() != nullptr; });
     }},
};

// Joins the scene fixture with gtest's parameter access. Each TEST_P below runs once per table
// row, with a fresh scene each time.
struct DelayedSwitches : Switches, ::testing::WithParamInterface<DelayedSwitch> {
    void SetUp() override { Switches::SetUp(); }
};

// Even a delay of 0 is a wait: the first frame starts it and the second ends it. Code that expects
// the switch within the frame that shows the object would see the old state.
TEST_P(DelayedSwitches, DelayZeroSwitchesOnTheFrameAfterTheFirstTick) {
    auto switched = GetParam().arrange(*this, 0);
    show();
    world.frame(kFrame);
    EXPECT_FALSE(switched());
    world.frame(kFrame);
    EXPECT_TRUE(switched());
}

// The first frame starts the one-second wait, and three seconds of frames at time scale 0 add
// nothing to it. Then 0.9 s falls short of the delay, and 0.15 s more makes 1.05 s and passes it.
TEST_P(DelayedSwitches, PausedGameHoldsTheWait) {
    auto switched = GetParam().arrange(*this, 1);
    show();
    world.frame(kFrame);
    world.time().setTimeScale(0);
    run(3);
    EXPECT_FALSE(switched());
    world.time().setTimeScale(1);
    run(0.9);
    EXPECT_FALSE(switched());
    run(0.15);
    EXPECT_TRUE(switched());
}

// Four of the ten seconds pass before the object is hidden. The 12 s after it returns would cover
// both the 6 s left over and a whole new wait of 10 s, so a switch that stays undone was neither
// resumed nor restarted.
TEST_P(DelayedSwitches, HidingTheTaskObjectDropsTheSwitchForGood) {
    auto switched = GetParam().arrange(*this, 10);
    show();
    run(4);
    taskObject->setActive(false);
    run(1);
    show();
    run(12);
    EXPECT_FALSE(switched());
}

INSTANTIATE_TEST_SUITE_P(Family, DelayedSwitches, ::testing::ValuesIn(kDelayed),
                         [](const auto& info) { return std::string(info.param.name); });

// The fog is checked after a single frame although the delay is one second, which shows that the
// fog does not wait for the delay. It depends on the object's name, so the name is set before
// show().
TEST_F(Switches, MissionObjectTurnsFogOnAtItsFirstTickEvenWithAnEmptyList) {
    prop->setName("Mission");
    prop->add<AutoActiveObjects>()->Delay = 1;
    auto* fog = world.service<RenderSettings>();
    fog->fog = false;
    show();
    world.frame(kFrame);
    EXPECT_TRUE(fog->fog);
    run(2);  // the empty list switches nothing and nothing breaks
}

// The prop keeps the name "Prop" here; the script is the same as in the test above, so the name
// alone makes the difference.
TEST_F(Switches, OtherNamesLeaveTheFogAlone) {
    prop->add<AutoActiveObjects>();
    world.service<RenderSettings>()->fog = false;
    show();
    run(0.1);
    EXPECT_FALSE(world.service<RenderSettings>()->fog);
}

// Both objects start active. For the first, staying active means the true flag outranks the false
// one; for the second, that a script with neither flag set leaves its object as it was.
TEST_F(Switches, SetActiveStatusTrueWinsAndNeitherDoesNothing) {
    auto* both = prop->add<SetActiveStatus>();
    both->SetActiveTrue = both->SetActiveFalse = true;
    auto* other = child(taskObject, "Other");
    other->add<SetActiveStatus>();
    show();
    run(0.1);
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(other->activeSelf());
}

// The first animator starts enabled and the second disabled, so each expected result is a visible
// change. The object named "Bare" has no animator at all and only has to get through its switch
// without a crash.
TEST_F(Switches, ComponentStatusBothSetEndsDisabledAndActiveAloneEnables) {
    auto* animator = prop->add<AnimParams>();
    auto* both = prop->add<AutoComponentStatus>();
    both->DoActive = both->DoDeactive = true;
    auto* other = child(taskObject, "Other");
    auto* sleeping = other->add<AnimParams>();
    sleeping->setEnabled(false);
    other->add<AutoComponentStatus>()->DoActive = true;
    child(taskObject, "Bare")->add<AutoComponentStatus>()->DoActive = true;
    show();
    run(0.1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(sleeping->enabled());
}

// component_Name is left at its default, which has to give a RigidBody. At 0.4 s the half-second
// delay is still running and the height is exactly 10. By 1.5 s the body has fallen for about a
// second, some 4.9 units at ordinary gravity, well below the limit of 8.
TEST_F(Switches, AddedRigidBodyMakesAFloatingObjectFall) {
    prop->setPosition({0, 10, 0});
    auto* script = prop->add<AutoAddComponent>();
    script->Delay = 0.5f;
    show();
    run(0.4);
    EXPECT_FLOAT_EQ(prop->position().y, 10);
    run(1.1);
    ASSERT_NE(prop->get<RigidBody>(), nullptr);
    EXPECT_LT(prop->position().y, 8);
}

TEST_F(Switches, AddedSoundSourceHasNoClipAndBoxShapeFitsTheObject) {
    prop->add<AutoAddComponent>()->component_Name = AutoAddComponent::ComponentName::SoundSource;
    auto* boxed = child(taskObject, "Boxed");
    boxed->setLocalScale({2, 3, 4});
    boxed->add<AutoAddComponent>()->component_Name = AutoAddComponent::ComponentName::BoxShape;
    auto* odd = child(taskObject, "Odd");
    // The value 7 matches no component the script knows. The count of one at the end is the script
    // itself, so an unknown value adds nothing.
    odd->add<AutoAddComponent>()->component_Name = static_cast<AutoAddComponent::ComponentName>(7);
    show();
    run(0.1);
    ASSERT_NE(prop->get<AudioSource>(), nullptr);
    EXPECT_TRUE(prop->get<AudioSource>()->clip.empty());
    auto* box = boxed->get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->registered());
    EXPECT_GT(box->size.x, 0);
    EXPECT_EQ(odd->components().size(), 1u);
}

// The second sound waits in scaled time. Six seconds with the game paused would be enough to end a
// five-second wait if pauses counted; after that 4.9 s is still too short and 5.05 s is enough.
TEST_F(Switches, SoundPlayPlaysTheFirstAtOnceAndTheSecondFiveSecondsLater) {
    auto* first = child(root, "First")->add<AudioSource>();
    auto* second = child(root, "Second")->add<AudioSource>();
    first->clip = "intro";
    second->clip = "outro";
    TypeRegistry registry;
    registry.add<AutoSoundPlay>("AutoSoundPlay");
    auto* script = prop->add<AutoSoundPlay>();
    // The two sources are private fields that only the scene sets.
    const TypeInfo* info = registry.find("AutoSoundPlay");
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    // The resolver hands over the first source for the path "first" and the second source for any
    // other path. It holds the two local pointers by reference, so the fields must be read while
    // this test is running.
    ctx.reference = [&](RefRequest request, std::string) {
        request.assign(request.path == "first" ? static_cast<Object*>(first) : static_cast<Object*>(second));
    };
    // The fields are filled before show(), so both sources are in place when the script first
    // ticks. Without them the play counts would mean nothing, hence ASSERT.
    ASSERT_TRUE(info->field("Clip1")->read(script, Json("first"), ctx));
    ASSERT_TRUE(info->field("clip2")->read(script, Json("second"), ctx));
    show();
    world.frame(kFrame);
    EXPECT_EQ(first->playCount(), 1);
    EXPECT_EQ(second->playCount(), 0);
    world.time().setTimeScale(0);
    run(6);
    world.time().setTimeScale(1);
    run(4.9);
    EXPECT_EQ(second->playCount(), 0);
    run(0.15);
    EXPECT_EQ(second->playCount(), 1);
}

// The sound is due at 5 s and again at 20 s, so the counts at 4.9, 5.1 and 20.1 s are 0, 1 and 2.
// The last 30 s would hold both a new first wait and a repeat, so an unchanged count shows that
// hiding ended the cycle for good.
TEST_F(Switches, InvokePlaysAfterFiveSecondsThenEveryFifteenUntilHidden) {
    auto* source = prop->add<AudioSource>();
    prop->add<Invoke>();
    show();
    run(4.9);
    EXPECT_EQ(source->playCount(), 0);
    run(0.2);
    EXPECT_EQ(source->playCount(), 1);
    run(15);
    EXPECT_EQ(source->playCount(), 2);
    taskObject->setActive(false);
    run(1);
    show();
    run(30);
    EXPECT_EQ(source->playCount(), 2);
}

// At scale 0.3 a wait of one second takes about 3.33 s of frames. After 3.2 s only 0.96 s of game
// time has passed; after 3.4 s it is 1.02 s and the target appears.
TEST_F(Switches, TimeScaleSlowsEveryScaledWait) {
    prop->add<AutoTimeScale>()->TimeScale = 0.3f;
    target->setActive(false);
    auto* later = child(taskObject, "Later")->add<AutoActiveObjects>();
    later->ObjectsToActive = {target};
    later->Delay = 1;
    show();
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.3f);
    run(3.2);
    EXPECT_FALSE(target->activeSelf());
    run(0.2);
    EXPECT_TRUE(target->activeSelf());
}

// The parent is both moved and turned, so the prop's world place differs from its local one.
// Detaching without converting the pose would leave it at its local (0, 0, 2) and fail the
// distance check.
TEST_F(Switches, ParentRemoveKeepsTheWorldPoseAndLeavesTheParent) {
    taskObject->setPosition({5, 0, 0});
    taskObject->setEulerAngles({0, 90, 0});
    prop->setLocalPosition({0, 0, 2});
    const glm::vec3 before = prop->position();
    prop->add<AutoParentRemove>();
    show();
    world.frame(kFrame);
    EXPECT_EQ(prop->parent(), nullptr);
    EXPECT_NEAR(glm::distance(prop->position(), before), 0, 1e-4);
    // Hiding and moving the former parent must no longer reach the prop, which rules out a link
    // that was only half undone.
    taskObject->setActive(false);
    taskObject->setPosition({-5, 0, 0});
    EXPECT_TRUE(prop->activeInHierarchy());
    EXPECT_NEAR(glm::distance(prop->position(), before), 0, 1e-4);
}

// Layers run from 0 to 31, so 31 is accepted, while 32 and -1 leave the layer as it was.
// ChangeLayerAtStart then brings back 9, which shows that ChangeLayer does not overwrite layerNum.
TEST_F(Switches, LayerUpdateSetsTheLayerAndRefusesANumberThatIsNoLayer) {
    auto* script = prop->add<AutoLayerUpdate>();
    script->layerNum = 9;
    show();
    world.frame(kFrame);
    EXPECT_EQ(prop->layer(), 9);
    script->ChangeLayer(31);
    EXPECT_EQ(prop->layer(), 31);
    script->ChangeLayer(32);
    script->ChangeLayer(-1);
    EXPECT_EQ(prop->layer(), 31);
    EXPECT_TRUE(world.log().contains("layer 32 is not a layer"));
    script->ChangeLayerAtStart();
    EXPECT_EQ(prop->layer(), 9);
}

}  // namespace
}  // namespace wg::testing
