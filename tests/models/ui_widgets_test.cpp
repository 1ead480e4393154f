// Buttons, sliders, toggles and images keep their rules whoever calls them.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_group.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

using test::CallRecorder;

// One row of the click table: the state to put the button in and whether a click may then run.
// Apart from the row where all hold, each row switches off exactly one condition, so a failure
// points at the check that was lost.
struct ClickCase {
    const char* name;
    bool interactable, objectActive, parentActive, enabled, groupInteractable;
    bool runs;
};

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, RunsOnlyWhenInteractableAndActive) {
    const ClickCase& c = GetParam();
    test::ModelWorld m;
    SceneObject* panel = m.world.createObject("Panel");
    SceneObject* obj = m.world.createObject("Play", panel);
    auto* group = panel->add<UiGroup>();
    auto* button = obj->add<Button>();
    auto* recorder = obj->add<CallRecorder>();
    // The event has two kinds of receiver, a stored binding to a component's method and a listener
    // added in code. Both are counted, because a refused click must reach neither.
    button->onClick.bindings.push_back({recorder, "Ping", Json()});
    int listened = 0;
    button->onClick.addListener([&](const Json&) { ++listened; });

    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    group->interactable = c.groupInteractable;
    obj->setActive(c.objectActive);
    panel->setActive(c.parentActive);

    // The return value has to agree with what the receivers saw: true when the event was raised,
    // false when the click was refused.
    EXPECT_EQ(button->click(), c.runs);
    EXPECT_EQ(recorder->calls.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(listened, c.runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick,
                         ::testing::Values(ClickCase{"Clickable", true, true, true, true, true, true},
                                           ClickCase{"NotInteractable", false, true, true, true, true, false},
                                           ClickCase{"ObjectInactive", true, false, true, true, true, false},
                                           ClickCase{"ParentInactive", true, true, false, true, true, false},
                                           ClickCase{"Disabled", true, true, true, false, true, false},
                                           ClickCase{"GroupLocked", true, true, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button, DestroyedTargetIsSkipped) {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Play");
    SceneObject* other = m.world.createObject("Other");
    auto* button = obj->add<Button>();
    button->onClick.bindings.push_back({other->add<CallRecorder>(), "Ping", Json()});
    m.world.destroy(other);
    m.frames(1);
    // The target is gone by now, yet the click still counts as run: a lost receiver is neither a
    // refusal nor worth a line in the log.
    EXPECT_TRUE(button->click());
    EXPECT_FALSE(m.world.log().contains("event"));
}

// One call in a sequence. The steps share a slider, so whether one raises the event depends on the
// value the step before it left.
struct SliderStep {
    float set;
    float expectValue;
    bool raises;
};

TEST(Slider, ClampsAndRaisesOnlyOnChangeWithTheValue) {
    test::ModelWorld m;
    SceneObject* obj = m.world.createObject("Volume");
    auto* slider = obj->add<Slider>();
    auto* recorder = obj->add<CallRecorder>();
    slider->setRange(0.0f, 10.0f);
    // The binding stores an empty argument, yet the recorder is expected to get the slider's new
    // value, as the "SetVolume " check below shows.
    slider->onValueChanged.bindings.push_back({recorder, "SetVolume", Json()});
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](const Json& v) { heard.push_back(v.get<float>()); });

    // The change is judged after clamping. 12 is cut to 10 and raises the event; 11 is then cut to
    // 10 as well, which is no change, so it stays silent although the number passed in differs.
    const SliderStep steps[] = {
        {5.0f, 5.0f, true},    {5.0f, 5.0f, false}, {12.0f, 10.0f, true},
        {11.0f, 10.0f, false}, {-3.0f, 0.0f, true}, {0.0f, 0.0f, false},
    };
    size_t raised = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.set);
        EXPECT_EQ(slider->setValue(s.set), s.raises);
        EXPECT_FLOAT_EQ(slider->value(), s.expectValue);
        if (s.raises) ++raised;
        // Stops the test on a wrong count, so that back() below is not called on a recorder
        // without calls.
        ASSERT_EQ(recorder->calls.size(), raised);
        if (s.raises) {
            EXPECT_EQ(recorder->calls.back(), "SetVolume " + std::to_string(s.expectValue));
            EXPECT_FLOAT_EQ(heard.back(), s.expectValue);
        }
    }
}

TEST(Slider, NarrowingTheRangePullsTheValueIn) {
    test::ModelWorld m;
    auto* slider = m.world.createObject("S")->add<Slider>();
    slider->setRange(0, 10);
    slider->setValue(8);
    int raised = 0;
    // Added after setValue(8), so that only the event caused by the new range is counted.
    slider->onValueChanged.addListener([&](const Json&) { ++raised; });
    slider->setRange(5, 2);  // upside down: swapped
    EXPECT_FLOAT_EQ(slider->minValue(), 2.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 5.0f);
    // With the bounds swapped to 2 and 5, the old value 8 lies above the range and is pulled to 5,
    // which raises the event once like any other change.
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(raised, 1);
}

TEST(Toggle, RaisesOnChangeOnly) {
    test::ModelWorld m;
    auto* toggle = m.world.createObject("T")->add<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](const Json& v) { heard.push_back(v.get<bool>()); });
    // A new toggle starts switched on, so setting it on again is no change: it returns false and
    // the listener hears nothing.
    EXPECT_FALSE(toggle->setIsOn(true));
    EXPECT_TRUE(toggle->setIsOn(false));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set, expect;
    };
    // NaN needs its own row because it compares false with every number, so a plain clamp by
    // comparisons can let it through. It has to come out as 0.
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    Image image;
    for (auto& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.expect) << "set " << c.set;
    }
}

TEST(Image, AnOutOfRangeFileValueReadsClamped) {
    test::ModelWorld m;
    const TypeInfo* t = TypeRegistry::global().find("Image");
    ASSERT_NE(t, nullptr);
    auto* image = m.world.createObject("Fill")->add<Image>();
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    // Writes through the registered field, by name and from Json, instead of calling
    // setFillAmount(). The read of 3.0 succeeds and the value is cut to 1, so an out-of-range
    // number is no error.
    ASSERT_TRUE(t->field("fillAmount")->read(t->self(image), Json(3.0), ctx));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST(UiGroup, AlphaMultipliesDownTheTree) {
    test::ModelWorld m;
    SceneObject* outer = m.world.createObject("Outer");
    SceneObject* inner = m.world.createObject("Inner", outer);
    outer->add<UiGroup>()->alpha = 0.5f;
    inner->add<UiGroup>()->alpha = 0.5f;
    // The inner group's own 0.5 times the outer's 0.5 gives 0.25. The outer object keeps 0.5, as a
    // child's group has no say over its parent.
    EXPECT_FLOAT_EQ(groupAlpha(*inner), 0.25f);
    EXPECT_FLOAT_EQ(groupAlpha(*outer), 0.5f);
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

// A widget is drawn where its object stands: moving its parent (a scrolling strip) moves it.
TEST(WidgetPlacement, CanvasRectFollowsTheObjectsWorldPosition) {
    World world;
    SceneObject* strip = world.createObject("Strip");
    SceneObject* item = world.createObject("Item", strip);
    auto* label = item->add<TextLabel>();
    label->rect = {200, 300, 100, 50};
    EXPECT_EQ(label->canvasRect(), glm::vec4(200, 300, 100, 50));
    // Only the parent moves. The item's rect shifts by the same amount with y turned over: 200 -
    // 1100 = -900 and 300 - 20 = 280, while its size stays 100 by 50.
    strip->setLocalPosition({-1100, 20, 0});
    EXPECT_EQ(label->canvasRect(), glm::vec4(-900, 280, 100, 50));  // y up in the world, down on the canvas
}

}  // namespace
}  // namespace wg
