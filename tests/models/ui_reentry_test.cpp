// A control whose own event changes it again: the inner change is refused with a log line instead
// of raising the event again without end, and the control works as before once the event is over.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

struct ReentryCase {
    const char* name;
    // Builds the control on obj with a handler that changes it again; returns what raises the
    // event from outside (returning whether it ran) and how many times the handler ran.
    std::function<std::function<bool()>(SceneObject& obj, int& handled)> build;
    const char* logged;
};

void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlChangedByItsOwnEvent : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(ControlChangedByItsOwnEvent, InnerChangeIsIgnoredWithALogLine) {
    const ReentryCase& c = GetParam();
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Control");
    int handled = 0;
    std::function<bool()> raise = c.build(*obj, handled);
    EXPECT_TRUE(raise());
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(m.world.log().contains(std::string(c.logged) + " made by its own event is ignored"));
    // The guard lasts only while the event is raised.
    EXPECT_TRUE(raise());
    EXPECT_EQ(handled, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlChangedByItsOwnEvent,
    ::testing::Values(ReentryCase{"ToggleSetBack",
                                  [](SceneObject& obj, int& handled) -> std::function<bool()> {
                                      auto* t = obj.add<Toggle>();
                                      t->isOn = false;
                                      t->onValueChanged.addListener([t, &handled](const Json& on) {
                                          ++handled;
                                          EXPECT_FALSE(t->setIsOn(!on.get<bool>()));
                                          EXPECT_EQ(t->isOn, on.get<bool>());
                                      });
                                      return [t] { return t->setIsOn(!t->isOn); };
                                  },
                                  "Toggle /Control: a change"},
                      ReentryCase{"SliderNudged",
                                  [](SceneObject& obj, int& handled) -> std::function<bool()> {
                                      auto* s = obj.add<Slider>();
                                      s->onValueChanged.addListener([s, &handled](const Json& v) {
                                          ++handled;
                                          EXPECT_FALSE(s->setValue(v.get<float>() + 0.25f));
                                          s->setRange(0.5f, 0.6f);  // would pull the value: refused as well
                                          EXPECT_FLOAT_EQ(s->value(), v.get<float>());
                                          EXPECT_FLOAT_EQ(s->minValue(), 0.0f);
                                      });
                                      return [s] { return s->setValue(s->value() == 0.1f ? 0.2f : 0.1f); };
                                  },
                                  "Slider /Control: a change of range"},
                      ReentryCase{"ButtonClickedAgain",
                                  [](SceneObject& obj, int& handled) -> std::function<bool()> {
                                      auto* b = obj.add<Button>();
                                      b->onClick.addListener([b, &handled](const Json&) {
                                          ++handled;
                                          EXPECT_FALSE(b->click());
                                      });
                                      return [b] { return b->click(); };
                                  },
                                  "Button /Control: a click"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene-file form of the fault: a toggle whose change event sets it off and on again.
TEST(ControlReentry, ToggleBoundToItsOwnSetIsOnSettles) {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Music");
    auto* toggle = obj->add<Toggle>();
    auto errors = test::readLikeSceneFile(m.world, Json::parse(R"([
        {"target": "/Music#Toggle", "method": "SetIsOn", "arg": false},
        {"target": "/Music#Toggle", "method": "SetIsOn", "arg": true}])"),
                                          toggle->onValueChanged);
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(toggle->setIsOn(false));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(m.world.log().contains("Toggle /Music: a change made by its own event is ignored"));
    EXPECT_TRUE(toggle->setIsOn(true));
}

// Two controls that set each other: each changes once, and the one that started it is not raised
// a second time.
TEST(ControlReentry, TogglesThatSetEachOtherChangeOnceEach) {
    test::ModelWorld m;
    auto* a = m.world.createObject("A")->add<Toggle>();
    auto* b = m.world.createObject("B")->add<Toggle>();
    int raisedA = 0, raisedB = 0;
    a->onValueChanged.addListener([&](const Json& on) {
        ++raisedA;
        b->setIsOn(on.get<bool>());
    });
    b->onValueChanged.addListener([&](const Json& on) {
        ++raisedB;
        a->setIsOn(!on.get<bool>());
    });
    EXPECT_TRUE(a->setIsOn(false));
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(b->isOn);
    EXPECT_EQ(raisedA, 1);
    EXPECT_EQ(raisedB, 1);
    EXPECT_TRUE(m.world.log().contains("Toggle /A: a change made by its own event is ignored"));
}

}  // namespace
}  // namespace wg
