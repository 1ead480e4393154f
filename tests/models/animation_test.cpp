// The state graph with its state callbacks, the IK pass, and clip cross-fades.
#include <gtest/gtest.h>

#include "engine/anim/anim_params.h"
#include "engine/anim/clip_player.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

// Checks animation through the components that run it: a JSON state graph is read into an
// AnimParams through the type registry, parameters are then set from code, and frames are stepped
// with fixed time steps to see which state comes next. ClearFadeOnExit writes its callbacks to the
// global journal below, which outlives a single test and so has to be emptied before the next one.
// Later tests cover the IK pass, the JSON form of NamedBools and the blending of clips by
// ClipPlayer. In the graph and clip tests the object is set up while inactive and then activated.
std::vector<std::string> stateJournal;

// Clears "IsFade" when the fade state is left, as the fade image's reset does.
struct ClearFadeOnExit : StateBehaviour {
    // Idle names no behaviour in the graph, so its own entries and exits leave no line in the
    // journal.
    void onStateEnter(AnimParams&, const std::string& s) override { stateJournal.push_back("enter " + s); }
    void onStateExit(AnimParams& a, const std::string& s) override {
        stateJournal.push_back("exit " + s);
        // Idle moves to Fade whenever IsFade is true, so without this the graph would go straight
        // back into Fade after leaving it.
        a.setBool("IsFade", false);
    }
};

// Idle leaves on a parameter, Fade on time alone. The behaviour is given by its registered name,
// so ClearFadeOnExit has to be in the registry before this text is read.
const char* kFadeGraph = R"({
  "parameters": {"IsFade": false},
  "states": [
    {"name": "Idle", "transitions": [{"to": "Fade", "parameter": "IsFade"}]},
    {"name": "Fade", "behaviours": ["ClearFadeOnExit"], "transitions": [{"to": "Idle", "exitTime": 1.0}]}
  ]
})";

// Gives a test an inactive object with an empty AnimParams. The member order matters: obj is
// created in m's world, so m must be declared first.
struct AnimFixture : ::testing::Test {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Fading");
    AnimParams* anim = nullptr;
    AnimFixture() {
        TypeRegistry::global().add<ClearFadeOnExit>("ClearFadeOnExit");
        stateJournal.clear();
        // Inactive before the component is added, so a test can read its graph first and then
        // activate an object that is fully set up.
        obj->setActive(false);
        anim = obj->add<AnimParams>();
    }
    // Reads the top-level keys one by one into the AnimParams fields of the same name, much as a
    // scene file would, and returns the errors. A key must name a real field, because the lookup
    // result is used unchecked.
    std::vector<std::string> readGraph(const char* json) {
        const TypeInfo* t = TypeRegistry::global().find("AnimParams");
        std::vector<std::string> errors;
        ReadContext ctx;
        ctx.errors = &errors;
        // This prefix comes back at the front of the messages; UnknownNamesAreReported compares
        // against it.
        ctx.where = "fade.json: /Fading: AnimParams";
        const Json fields = Json::parse(json);
        for (auto& [k, v] : fields.items()) {
            ctx.field = k;
            t->field(k)->read(t->self(anim), v, ctx);
        }
        return errors;
    }
};

TEST_F(AnimFixture, FadeStateExitClearsItsParameter) {
    ASSERT_TRUE(readGraph(kFadeGraph).empty());
    obj->setActive(true);
    m.frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setBool("IsFade", true);
    m.frames(1, 0.1);
    EXPECT_EQ(anim->currentState(), "Fade");
    EXPECT_TRUE(anim->getBool("IsFade"));
    // With steps of 0.1 s the state still holds after 0.9 s, and two more steps bring it to 1.1 s,
    // past the exit time of 1.0. Checking on both sides of the limit, not on it, keeps rounding of
    // the summed steps out of the result.
    m.frames(9, 0.1);
    EXPECT_EQ(anim->currentState(), "Fade");
    m.frames(2, 0.1);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FALSE(anim->getBool("IsFade"));
    EXPECT_EQ(stateJournal, (std::vector<std::string>{"enter Fade", "exit Fade"}));
    anim->setBool("IsFade", true);  // the next fade plays again
    m.frames(1, 0.1);
    EXPECT_EQ(anim->currentState(), "Fade");
}

TEST_F(AnimFixture, DisabledControllerStandsStill) {
    ASSERT_TRUE(readGraph(kFadeGraph).empty());
    obj->setActive(true);
    m.frames(1);
    anim->setEnabled(false);
    // The parameter can be set while the controller is disabled. The value is kept, and the
    // transition is taken in the first frame after enabling.
    anim->setBool("IsFade", true);
    m.frames(5);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setEnabled(true);
    m.frames(1);
    EXPECT_EQ(anim->currentState(), "Fade");
}

TEST_F(AnimFixture, UnknownNamesAreReported) {
    auto errors = readGraph(R"({"states": [{"name": "A", "behaviours": ["NoSuchScript"]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fade.json: /Fading: AnimParams.states[0].behaviours[0]"), std::string::npos)
        << errors[0];
    // TextLabel draws a different message from the unknown name above: it is refused for its kind,
    // not for being missing.
    errors = readGraph(R"({"states": [{"name": "A", "behaviours": ["TextLabel"]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a state behaviour"), std::string::npos);
    obj->setActive(true);
    // From code, a wrong name is reported in the world's log and not in an error list, since no
    // read is going on.
    anim->setBool("Run", true);
    anim->play("Nowhere");
    EXPECT_TRUE(m.world.log().contains("AnimParams on /Fading: no parameter \"Run\""));
    EXPECT_TRUE(m.world.log().contains("no state \"Nowhere\""));
}

// Sets the weight in each pass but the target in the first alone, so the second pass shows what
// happens to a target that is not given again.
struct HandPinner : ScriptComponent {
    int passes = 0;
    void onIKPass() override {
        ++passes;
        auto* a = object().get<AnimParams>();
        a->setIKPositionWeight(IkGoal::LeftHand, 1.0f);
        if (passes == 1) a->setIKPosition(IkGoal::LeftHand, {1, 2, 3});
    }
};

TEST_F(AnimFixture, IkPassRunsPerUpdateOnlyWhenAskedFor) {
    auto* pinner = obj->add<HandPinner>();
    obj->setActive(true);
    m.frames(2);
    // ikPass is off by default, so two frames pass without a callback.
    EXPECT_EQ(pinner->passes, 0);
    anim->ikPass = true;
    m.frames(1);
    EXPECT_EQ(pinner->passes, 1);
    EXPECT_TRUE(anim->ikGoal(IkGoal::LeftHand).positionSet);
    EXPECT_EQ(anim->ikGoal(IkGoal::LeftHand).position, glm::vec3(1, 2, 3));
    m.frames(1);
    EXPECT_EQ(pinner->passes, 2);
    // A target lasts for one pass: a script that wants to hold the hand in place must set the
    // position again each time.
    EXPECT_FALSE(anim->ikGoal(IkGoal::LeftHand).positionSet);  // no target in this pass
    EXPECT_FLOAT_EQ(anim->ikGoal(IkGoal::LeftHand).positionWeight, 1.0f);
}

// The parameters as a scene file holds them: read into name order, written back as they were
// read, a bad entry refused alone, and something other than an object refused as a whole.
TEST(AnimParameters, ReadAndWrittenAsTheSceneFileHoldsThem) {
    // An empty error string means that the read must succeed.
    struct Case {
        const char* json;
        const char* written;  // the parameters afterwards, as written
        const char* error;    // the one error, if any
    };
    const Case cases[] = {
        {R"({"IsRun": true, "IsIdle": false, "InAir": false})", R"({"InAir":false,"IsIdle":false,"IsRun":true})", ""},
        {R"({"IsRun": 1, "IsIdle": true})", R"({"IsIdle":true})", "p.parameters[\"IsRun\"]: expected true or false"},
        {R"([true])", R"({"Kept":true})", "p.parameters: expected an object of names to values"},
    };
    for (const Case& c : cases) {
        NamedBools bools;
        // Present before the read, to tell the outcomes apart: an accepted object replaces the
        // whole set, so Kept is gone, while the refused array leaves it as it was.
        bools.declare("Kept", true);
        std::vector<std::string> errors;
        ReadContext ctx;
        ctx.errors = &errors;
        ctx.where = "p";
        ctx.field = "parameters";
        Codec<NamedBools>::read(Json::parse(c.json), bools, ctx);
        EXPECT_EQ(Codec<NamedBools>::write(bools).dump(), c.written) << c.json;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.json;
            // rfind from position 0 tests for a prefix, so the message may go on after the
            // expected text.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.json;
        }
    }
    NamedBools bools;
    bools.declare("IsWalk", false);
    bools.declare("IsWalk", true);  // declared again: keeps its value
    EXPECT_FALSE(*bools.find("IsWalk"));
    // Names match whole, not by prefix, and the failed lookup adds no entry, as the size below
    // shows.
    EXPECT_EQ(bools.find("IsWal"), nullptr);
    EXPECT_EQ(bools.size(), 1u);
}

TEST(ClipPlayer, CrossFadesOnGameTime) {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Wolf");
    obj->setActive(false);
    auto* clips = obj->add<ClipPlayer>();
    clips->clips = {"idle", "run"};
    clips->clip = "idle";
    obj->setActive(true);
    EXPECT_EQ(clips->currentClip(), "idle");
    EXPECT_TRUE(clips->crossFade("run", 1.0f));
    // Five steps of 0.1 s are half of the 1 s fade. The new clip is current from the start of the
    // fade, and the old one is the one fading.
    m.frames(5, 0.1);
    EXPECT_EQ(clips->currentClip(), "run");
    EXPECT_EQ(clips->fadingClip(), "idle");
    EXPECT_NEAR(clips->fadeProgress(), 0.5f, 1e-4);
    m.frames(6, 0.1);
    EXPECT_EQ(clips->fadingClip(), "");
    // An unknown clip is refused and logged, and the current clip stays.
    EXPECT_FALSE(clips->crossFade("fly"));
    EXPECT_EQ(clips->currentClip(), "run");
    EXPECT_TRUE(m.world.log().contains("no clip \"fly\""));
}

}  // namespace
}  // namespace wg
