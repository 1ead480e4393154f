// Event bindings as scene files write them: method checks at load, argument rules at the call.
#include <gtest/gtest.h>

#include "engine/ui/events.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

using test::CallRecorder;

// Reads binding lists from JSON against a world that holds a CallRecorder, fires them with an
// optional event value, and compares the calls that arrive. A case ends in one of three ways: a
// load error, after which nothing is fired; a call that is recorded; or a call that is dropped
// with a log line. Two further tests cover writing a list back to JSON and copying one.
struct BindingCase {
    const char* name;
    const char* json;  // the binding list, as in a scene file
    Json dynamicArg;
    std::vector<std::string> calls;
    const char* loadError;  // a fragment of the expected load error, or nullptr
    const char* logError;   // a fragment of the expected call-time log line, or nullptr
};

class EventBindingRead : public ::testing::TestWithParam<BindingCase> {};

TEST_P(EventBindingRead, BindsAndCalls) {
    const BindingCase& c = GetParam();
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Menu");
    // The object and its recorder must exist before the list is read, because the helper resolves
    // the target path during the read.
    auto* recorder = obj->add<CallRecorder>();
    EventList events;
    auto errors = test::readLikeSceneFile(m.world, Json::parse(c.json), events);
    if (c.loadError) {
        // One mistake must give one error, and it must name the entry by its index in the list as
        // well as the cause.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.loadError), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("test.json: /Obj: Type.field[0]"), std::string::npos) << errors[0];
        return;
    }
    // The streamed errors[0] is evaluated only when the assertion fails, and then the list has an
    // entry.
    ASSERT_TRUE(errors.empty()) << errors[0];
    invoke(events, c.dynamicArg);
    // Compared for the logged case too, where the list must be empty: a method that lacks its
    // argument is not called with a made-up value.
    EXPECT_EQ(recorder->calls, c.calls);
    if (c.logError) {
        EXPECT_TRUE(m.world.log().contains(c.logError));
    }
}

// A null Json() means that the event carries no value. A fixed argument wins over the event's:
// with arg 2 and an event value of 0.5 the recorder gets 2, written as 2.000000 by std::to_string.
// Ping takes nothing, so it ignores an event value, but a fixed argument for it is an error at
// load. A missing argument can be found only at the call, since the binding alone cannot tell
// whether the event will bring one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBindingRead,
    ::testing::Values(
        BindingCase{"NoArgument",
                    R"([{"target": "/Menu#CallRecorder", "method": "Ping"}])",
                    Json(),
                    {"Ping"},
                    nullptr,
                    nullptr},
        BindingCase{"FixedArgument",
                    R"([{"target": "/Menu#CallRecorder", "method": "Say", "arg": "hi"}])",
                    Json(),
                    {"Say hi"},
                    nullptr,
                    nullptr},
        BindingCase{"FixedArgumentBeatsEventValue",
                    R"([{"target": "/Menu#CallRecorder", "method": "SetVolume", "arg": 2}])",
                    Json(0.5),
                    {"SetVolume 2.000000"},
                    nullptr,
                    nullptr},
        BindingCase{"EventValue",
                    R"([{"target": "/Menu#CallRecorder", "method": "SetVolume"}])",
                    Json(0.5),
                    {"SetVolume 0.500000"},
                    nullptr,
                    nullptr},
        BindingCase{"NoArgumentMethodIgnoresEventValue",
                    R"([{"target": "/Menu#CallRecorder", "method": "Ping"}])",
                    Json(0.5),
                    {"Ping"},
                    nullptr,
                    nullptr},
        BindingCase{"MissingArgumentLogged",
                    R"([{"target": "/Menu#CallRecorder", "method": "SetVolume"}])",
                    Json(),
                    {},
                    nullptr,
                    "Menu#CallRecorder.SetVolume"},
        BindingCase{"UnknownMethod",
                    R"([{"target": "/Menu#CallRecorder", "method": "Nope"}])",
                    Json(),
                    {},
                    "no method Nope on CallRecorder",
                    nullptr},
        BindingCase{"ArgumentForNoArgumentMethod",
                    R"([{"target": "/Menu#CallRecorder", "method": "Ping", "arg": 1}])",
                    Json(),
                    {},
                    "takes no argument",
                    nullptr},
        BindingCase{"NoMethod", R"([{"target": "/Menu#CallRecorder"}])", Json(), {}, "\"method\"", nullptr},
        BindingCase{"UnknownKey",
                    R"([{"target": "/Menu#CallRecorder", "method": "Ping", "args": 1}])",
                    Json(),
                    {},
                    "unknown key \"args\"",
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventList, WritesBackItsSceneFileForm) {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Menu");
    obj->add<CallRecorder>();
    // Say takes a string, so the fixed argument must come back as the same JSON string.
    Json form = Json::parse(R"([{"target": "/Menu#CallRecorder", "method": "Say", "arg": "x"}])");
    EventList events;
    ASSERT_TRUE(test::readLikeSceneFile(m.world, form, events).empty());
    // The component was added at run time, so the path names its registered type through the registry.
    EXPECT_EQ(Codec<EventList>::write(events)[0]["method"], "Say");
    EXPECT_EQ(Codec<EventList>::write(events)[0]["arg"], "x");
}

TEST(EventList, CopiesKeepBindingsButNotRunTimeListeners) {
    EventList a;
    // The null target is enough here, as the list is copied and counted but not fired.
    a.bindings.push_back({nullptr, "Ping", Json()});
    a.addListener([](const Json&) {});
    EventList b = a;
    EXPECT_EQ(b.bindings.size(), 1u);
    // Listeners are added by running code for one particular list, so a copy starts with none,
    // while bindings are data and go along with it.
    EXPECT_EQ(b.listenerCount(), 0u);
}

}  // namespace
}  // namespace wg
