// The frames in which a sensor hears a body cross it. The figures were taken from the trigger
// delivery before it was made to cost only what changes, and must stay as they are: scripts count
// on an enter, every dwell and the exit arriving in these very frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

// Notes the frame of each trigger event it is told, as "enter 24 dwell 24 26-30 ... exit 60": each
// hook once, then its frames, runs of consecutive frames joined.
class FrameNotes {
  public:
    int* frame = nullptr;
    void note(const std::string& hook) {
        const bool sameHook = hook == lastHook_;
        if (sameHook && *frame == lastFrame_ + 1) {
            lastFrame_ = *frame;
            return;
        }
        closeRun();
        events_ += (events_.empty() ? "" : " ") + (sameHook ? "" : hook + " ") + std::to_string(*frame);
        lastHook_ = hook;
        lastFrame_ = runStart_ = *frame;
    }
    void note(TriggerPhase phase) {
        note(phase == TriggerPhase::Enter ? "enter" : phase == TriggerPhase::Stay ? "dwell" : "exit");
    }
    std::string summary() {
        closeRun();
        return events_;
    }

  private:
    void closeRun() {
        if (lastFrame_ != runStart_) events_ += "-" + std::to_string(lastFrame_);
        runStart_ = lastFrame_;
    }

    std::string events_;
    std::string lastHook_;
    int lastFrame_ = -1;
    int runStart_ = -1;
};

// Notes the trigger events of its object; with a tag, only those of colliders of that tag.
class FrameLog : public ScriptComponent {
  public:
    FrameNotes notes;
    std::string tag;
    void onTriggerEnter(Collider&) override { notes.note("enter"); }
    void onTriggerDwell(Collider&) override { notes.note("dwell"); }
    void onTriggerExit(Collider&) override { notes.note("exit"); }
    std::string_view triggerTag() const override { return tag; }
    std::string summary() { return notes.summary(); }
};

// Owns a trigger listener; hears nothing itself.
class Quiet : public ScriptComponent {};

// Walks its object along +x at a steady speed, in the frame's ticks.
class Walk : public ScriptComponent {
  public:
    float speed = 6.0f;
    void onTick() override {
        object().setPosition(object().position() + glm::vec3(speed * world()->time().deltaTime(), 0, 0));
    }
};

enum class Crosser { Kinematic, Character, ChildOfWalker };

struct Case {
    const char* name;
    Crosser crosser;
    std::string sensorHears;
};

class TriggerFrames : public ::testing::TestWithParam<Case> {};

// The sensor every crossing passes: a trigger sphere of radius 1.5 at the origin.
SphereCollider* sensorSphere(GlueWorld& glue, const std::string& tag = "Untagged") {
    SceneObject* sensor = glue.world.createObject("Sensor");
    sensor->setTag(tag);
    auto* sphere = sensor->add<SphereCollider>();
    sphere->radius = 1.5f;
    sphere->isTrigger = true;
    sphere->rebuild();
    return sphere;
}

// Ninety frames: the crosser starts 4 units left of a sensor of radius 1.5 and walks 6 units a
// second; frames of 1/60 s and steps of 0.02 s, so every sixth frame has no physics step.
std::string crossing(Crosser crosser, std::string* crosserHears) {
    GlueWorld glue;
    int frame = 0;
    SphereCollider* sphere = sensorSphere(glue);
    SceneObject* sensor = &sphere->object();
    auto* sensorLog = sensor->add<FrameLog>();
    sensorLog->notes.frame = &frame;

    SceneObject* walker = glue.world.createObject("Walker");
    walker->setPosition({-4, 0, 0});
    SceneObject* body = walker;
    if (crosser == Crosser::ChildOfWalker) {
        body = glue.world.createObject("Carried", walker);
        body->setLocalPosition({0, 0, 0});
    }
    if (crosser == Crosser::Character) {
        auto* mover = body->add<CharacterMover>();
        mover->radius = 0.4f;
        mover->height = 1.8f;
    } else {
        body->add<RigidBody>()->isKinematic = true;
        auto* box = body->add<BoxCollider>();
        box->size = glm::vec3(0.5f);
        box->rebuild();
    }
    auto* crosserLog = body->add<FrameLog>();
    crosserLog->notes.frame = &frame;
    walker->add<Walk>();
    for (frame = 1; frame <= 90; ++frame) glue.world.frame(1.0 / 60);
    if (crosserHears) *crosserHears = crosserLog->summary();
    return sensorLog->summary();
}

TEST_P(TriggerFrames, EnterDwellAndExitArriveInTheirFrames) {
    std::string crosserHears;
    const std::string sensorHears = crossing(GetParam().crosser, &crosserHears);
    EXPECT_EQ(sensorHears, GetParam().sensorHears);
    EXPECT_EQ(crosserHears, sensorHears);  // both sides hear each event in the same frame
}

INSTANTIATE_TEST_SUITE_P(
    Crossers, TriggerFrames,
    ::testing::Values(Case{"kinematic", Crosser::Kinematic,
                           "enter 24 dwell 24 26-30 32-36 38-42 44-48 50-54 56-59 exit 60"},
                      Case{"character", Crosser::Character,
                           "enter 22 dwell 22-24 26-30 32-36 38-42 44-48 50-54 56-60 exit 62"},
                      Case{"carried", Crosser::ChildOfWalker,
                           "enter 24 dwell 24 26-30 32-36 38-42 44-48 50-54 56-59 exit 60"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sensor that hears only some layers, crossed by a kinematic body on layer 0: whoever hears the
// pair, the sensor's listener or a script on the crosser, hears it in the frames an unfiltered
// sensor gives; a pair that neither side hears is not made at all.
TEST(FilteredSensorFrames, WhoeverHearsThePairHearsItInTheSameFrames) {
    const std::string kFrames = "enter 24 dwell 24 26-30 32-36 38-42 44-48 50-54 56-59 exit 60";
    struct Case {
        const char* name;
        uint32_t listenerLayers;
        bool crosserScript;
        const char* crosserHearsTag;
        std::string listenerHears;
        std::string crosserHears;
    };
    const Case cases[] = {
        {"listener of the crosser's layer", 1u << 0, false, "", kFrames, ""},
        {"listener of another layer, crosser hears all", 1u << 5, true, "", "", kFrames},
        {"crosser hears the sensor's tag", 1u << 5, true, "Beacon", "", kFrames},
        {"crosser hears another tag", 1u << 5, true, "Other", "", ""},
        {"nobody hears", 1u << 5, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlueWorld glue;
        int frame = 0;
        SphereCollider* sphere = sensorSphere(glue, "Beacon");
        SceneObject* sensor = &sphere->object();
        FrameNotes listenerNotes;
        listenerNotes.frame = &frame;
        const uint32_t layers = c.listenerLayers;
        sphere->addTriggerListener(
            *sensor->add<Quiet>(), [&](TriggerPhase phase, Collider&) { listenerNotes.note(phase); },
            [layers] { return layers; });

        SceneObject* crosser = glue.world.createObject("Crosser");
        crosser->setPosition({-4, 0, 0});
        crosser->add<RigidBody>()->isKinematic = true;
        auto* box = crosser->add<BoxCollider>();
        box->size = glm::vec3(0.5f);
        box->rebuild();
        FrameLog* crosserLog = nullptr;
        if (c.crosserScript) {
            crosserLog = crosser->add<FrameLog>();
            crosserLog->notes.frame = &frame;
            crosserLog->tag = c.crosserHearsTag;
        }
        crosser->add<Walk>();
        size_t events = 0;
        for (frame = 1; frame <= 90; ++frame) {
            glue.world.frame(1.0 / 60);
            events += glue.physics.bodies().triggerEvents().size();
        }
        EXPECT_EQ(listenerNotes.summary(), c.listenerHears);
        EXPECT_EQ(crosserLog ? crosserLog->summary() : "", c.crosserHears);
        const bool heard = !c.listenerHears.empty() || !c.crosserHears.empty();
        EXPECT_EQ(events > 0, heard);  // unheard, the pair is refused before it is tracked
    }
}

// A listener's layers are read again each step (a turret whose targets change): widened while the
// body is inside, it hears the body from then on and its exit in the usual frame.
TEST(FilteredSensorFrames, AListenerWhoseLayersWidenHearsABodyAlreadyInside) {
    GlueWorld glue;
    int frame = 0;
    SphereCollider* sphere = sensorSphere(glue);
    SceneObject* sensor = &sphere->object();
    FrameNotes notes;
    notes.frame = &frame;
    uint32_t layers = 1u << 5;
    sphere->addTriggerListener(
        *sensor->add<Quiet>(), [&](TriggerPhase phase, Collider&) { notes.note(phase); }, [&layers] { return layers; });
    SceneObject* crosser = glue.world.createObject("Crosser");
    crosser->setPosition({-4, 0, 0});
    crosser->add<RigidBody>()->isKinematic = true;
    auto* box = crosser->add<BoxCollider>();
    box->size = glm::vec3(0.5f);
    box->rebuild();
    crosser->add<Walk>();
    for (frame = 1; frame <= 90; ++frame) {
        if (frame == 40) layers |= 1u << 0;
        glue.world.frame(1.0 / 60);
    }
    EXPECT_EQ(notes.summary(), "enter 40 dwell 40-42 44-48 50-54 56-59 exit 60");
}

// Counts entries only: with no dwell of its own, it does not make the pair's dwells heard.
class EnterCounter : public ScriptComponent {
  public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};

TEST(TriggerDwell, DwellsReachWhicheverSideHearsThem) {
    enum class Hearer { SensorScript, CrosserScript, SensorListener, CrosserListener };
    for (Hearer hearer :
         {Hearer::SensorScript, Hearer::CrosserScript, Hearer::SensorListener, Hearer::CrosserListener}) {
        SCOPED_TRACE(static_cast<int>(hearer));
        GlueWorld glue;
        BoxCollider* sensor = glue.box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
        BoxCollider* crosser = glue.box("Crosser", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        crosser->object().add<RigidBody>()->isKinematic = true;
        auto* sensorEnters = sensor->object().add<EnterCounter>();
        int dwells = 0;
        Collider* listened = hearer == Hearer::SensorListener ? sensor : crosser;
        if (hearer == Hearer::SensorScript) sensor->object().add<EventRecorder>();
        if (hearer == Hearer::CrosserScript) crosser->object().add<EventRecorder>();
        if (hearer == Hearer::SensorListener || hearer == Hearer::CrosserListener)
            listened->addTriggerListener(*sensorEnters, [&dwells](TriggerPhase phase, Collider&) {
                dwells += phase == TriggerPhase::Stay;
            });
        glue.run(0.1);  // five steps inside
        EXPECT_EQ(sensorEnters->enters, 1);
        int heard = dwells;
        if (auto* log = sensor->object().get<EventRecorder>()) heard = log->count("dwell Crosser");
        if (auto* log = crosser->object().get<EventRecorder>()) heard = log->count("dwell Sensor");
        EXPECT_EQ(heard, 5);
    }
}

}  // namespace
}  // namespace wg::physics_test
