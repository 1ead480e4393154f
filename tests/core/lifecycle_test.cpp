// The lifecycle rules every script relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wg {
namespace {

// Kept outside the probes, so that entries written while one is being destroyed can still be read
// afterwards.
std::vector<std::string> journal;

struct Probe : ScriptComponent {
    std::string tag = "p";
    void onCreate() override { journal.push_back(tag + ":create"); }
    void onActivate() override { journal.push_back(tag + ":activate"); }
    void onFirstTick() override { journal.push_back(tag + ":first"); }
    void onTick() override { journal.push_back(tag + ":tick"); }
    void onDeactivate() override { journal.push_back(tag + ":deactivate"); }
    void onDestroy() override { journal.push_back(tag + ":destroy"); }
};

using Steps = std::vector<std::string>;

// The parent's owner in each case; the world takes it over.
std::unique_ptr<SceneObject> parentOwner;
// The argument only shows at the call which object is meant. What is handed over is parentOwner,
// which is null afterwards, so a case can take the parent once.
std::unique_ptr<SceneObject> take(SceneObject&) {
    return std::move(parentOwner);
}

// act drives the world through one scenario, and expected is the whole journal it must leave,
// including any "--" that act writes to separate two stages.
struct LifecycleCase {
    const char* name;
    std::function<void(World&, SceneObject& parent, SceneObject& child, Probe& probe)> act;
    Steps expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The parent and child are built outside the world, so a case can change their flags before they
// enter it. The probe sits on the child, which lets a case reach it through the parent's state as
// well.
TEST_P(Lifecycle, RunsHooksInOrder) {
    World world;
    // The journal outlives each case, so entries of the previous one have to go.
    journal.clear();
    parentOwner = std::make_unique<SceneObject>("Parent");
    SceneObject* parent = parentOwner.get();
    auto childOwned = std::make_unique<SceneObject>("Child");
    // Taken before the move below empties childOwned. The object itself stays where it is, so the
    // reference remains good.
    SceneObject& child = *childOwned;
    parent->adoptChild(std::move(childOwned));
    auto* probe = static_cast<Probe*>(child.addComponentDetached(std::make_unique<Probe>()));
    probe->setHooks(hooksOf<Probe>());
    SceneObject& p = *parent;
    GetParam().act(world, p, child, *probe);
    // Does nothing once a case has taken the parent. The world is still alive at the comparison,
    // so whatever its teardown might append is not compared.
    parentOwner.reset();
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(LifecycleCase{"LoadAndTick",
                                    [](World& w, SceneObject& p, SceneObject&, Probe&) {
                                        // Entering the world creates and activates the probe. The
                                        // first tick waits for a frame, where it comes just before
                                        // the ordinary tick, and the second frame adds only a
                                        // tick.
                                        w.addRoot(take(p));
                                        w.frame(1.0 / 60);
                                        w.frame(1.0 / 60);
                                    },
                                    {"p:create", "p:activate", "p:first", "p:tick", "p:tick"}},
                      LifecycleCase{"InactiveParentDelaysCreation",
                                    [](World& w, SceneObject& p, SceneObject&, Probe&) {
                                        // With the parent inactive on entry, the child's probe is
                                        // not even created. The journal stays empty up to the
                                        // "--", and creation follows when the root is activated.
                                        p.setActiveSilently(false);
                                        SceneObject* root = w.addRoot(take(p));
                                        w.frame(1.0 / 60);
                                        journal.push_back("--");
                                        root->setActive(true);
                                        w.frame(1.0 / 60);
                                    },
                                    {"--", "p:create", "p:activate", "p:first", "p:tick"}},
                      LifecycleCase{"DisabledScriptIsCreatedButNotActivated",
                                    [](World& w, SceneObject& p, SceneObject&, Probe& s) {
                                        // Unlike an inactive object, a disabled script is still
                                        // created on entry. Activation and the first tick wait
                                        // until it is enabled.
                                        s.setEnabledSilently(false);
                                        w.addRoot(take(p));
                                        w.frame(1.0 / 60);
                                        journal.push_back("--");
                                        s.setEnabled(true);
                                        w.frame(1.0 / 60);
                                    },
                                    {"p:create", "--", "p:activate", "p:first", "p:tick"}},
                      LifecycleCase{
                          "DeactivatedBeforeFirstTickGetsItOnReturn",
                          [](World& w, SceneObject& p, SceneObject& c, Probe&) {
                              w.addRoot(take(p));
                              // This comes before any frame, so the probe has been activated but
                              // never ticked. On return it is activated again without a second
                              // create, and only then gets its first tick.
                              c.setActive(false);
                              w.frame(1.0 / 60);
                              c.setActive(true);
                              w.frame(1.0 / 60);
                          },
                          {"p:create", "p:activate", "p:deactivate", "p:activate", "p:first", "p:tick"}},
                      LifecycleCase{"DestroyTakesEffectAtEndOfFrame",
                                    [](World& w, SceneObject& p, SceneObject&, Probe&) {
                                        SceneObject* root = w.addRoot(take(p));
                                        w.frame(1.0 / 60);
                                        // Only marks the root: the next frame still ticks the
                                        // probe, then deactivates and destroys it. The frame after
                                        // that adds nothing, which shows that the probe is gone.
                                        w.destroy(root);
                                        journal.push_back("--");
                                        w.frame(1.0 / 60);
                                        w.frame(1.0 / 60);
                                    },
                                    {"p:create", "p:activate", "p:first", "p:tick", "--", "p:tick",
                                     "p:deactivate", "p:destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wg
