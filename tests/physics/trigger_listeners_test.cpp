// Trigger listeners may add listeners and set off further notifications while they are called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

// The two boxes stand apart and no frame is run, so the only events are the ones sent by hand. A
// listener added from inside a callback must not be called for the event being delivered; it joins
// from the following one, after those added before it.
TEST(TriggerListeners, AListenerAddedWhileNotifyingHearsFromTheNextEventOn) {
    GlueWorld glue;
    BoxCollider* sensor = glue.box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider* visitor = glue.box("Visitor", {9, 0, 0}, {1, 1, 1});
    auto* owner = sensor->object().add<EventRecorder>();
    std::vector<std::string> heard;
    sensor->addTriggerListener(*owner, [&](TriggerPhase phase, Collider&) {
        heard.push_back("first");
        // Adding only on Enter keeps the Stay below from adding a third listener, so that event
        // gives exactly one "first" and one "added".
        if (phase == TriggerPhase::Enter)
            sensor->addTriggerListener(*owner, [&](TriggerPhase, Collider&) { heard.push_back("added"); });
    });
    sensor->notifyTriggerListeners(TriggerPhase::Enter, *visitor);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    sensor->notifyTriggerListeners(TriggerPhase::Stay, *visitor);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(TriggerListeners, AReactionThatNotifiesAgainReachesEveryListenerAndLosesNone) {
    GlueWorld glue;
    BoxCollider* sensor = glue.box("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider* visitor = glue.box("Visitor", {9, 0, 0}, {1, 1, 1});
    auto* owner = sensor->object().add<EventRecorder>();
    auto* second = sensor->object().add<EventRecorder>();
    std::vector<std::string> heard;
    sensor->addTriggerListener(*owner, [&](TriggerPhase phase, Collider& other) {
        heard.push_back(phase == TriggerPhase::Enter ? "a enter" : "a exit");
        if (phase == TriggerPhase::Enter) {
            // This call runs to its end, through both listeners, before the outer Enter goes on to
            // the second one. The phase check ends the recursion, since an Exit notifies nobody
            // further.
            sensor->notifyTriggerListeners(TriggerPhase::Exit, other);  // a nested notification
        }
    });
    sensor->addTriggerListener(*second, [&](TriggerPhase phase, Collider&) {
        heard.push_back(phase == TriggerPhase::Enter ? "b enter" : "b exit");
    });
    sensor->notifyTriggerListeners(TriggerPhase::Enter, *visitor);
    // The outer Enter gives "a enter", the nested Exit "a exit" and "b exit", and only then does
    // the outer one reach "b enter". The second listener thus hears the exit before the enter.
    EXPECT_EQ(heard, (std::vector<std::string>{"a enter", "a exit", "b exit", "b enter"}));
}

}  // namespace
}  // namespace wg::physics_test
