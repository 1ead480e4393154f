// World poses are cached: every way of changing an object or one of its parents must be seen by
// the objects below it, and the observer hears of each change once until the pose is read again.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/world.h"

namespace wg {
namespace {

// The world matrix worked out from the local values, without any cache.
glm::mat4 uncachedWorld(const SceneObject& o) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation());
    local = glm::scale(local, o.localScale());
    return o.parent() ? uncachedWorld(*o.parent()) * local : local;
}

void expectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

struct Counter : TransformObserver {
    std::vector<uint32_t> heard;
    void transformChanged(uint32_t cookie) override { heard.push_back(cookie); }
};

// A root, its child and its grandchild, each read once so that their poses are cached.
struct Chain {
    World world;
    SceneObject* root = world.createObject("Root");
    SceneObject* child = world.createObject("Child", root);
    SceneObject* leaf = world.createObject("Leaf", child);
    SceneObject* other = world.createObject("Other");
    Chain() {
        root->setLocalPosition({1, 2, 3});
        child->setLocalPosition({0, 1, 0});
        child->setLocalEulerAngles({0, 90, 0});
        leaf->setLocalPosition({2, 0, 0});
        other->setPosition({-5, 0, 0});
        other->setLocalScale({2, 2, 2});
        for (SceneObject* o : {root, child, leaf, other}) (void)o->worldMatrix();
    }
};

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

class TransformCache : public ::testing::TestWithParam<Change> {};

TEST_P(TransformCache, TheLeafFollowsAChangeAbove) {
    Chain chain;
    GetParam().apply(chain);
    for (SceneObject* o : {chain.root, chain.child, chain.leaf, chain.other}) {
        SCOPED_TRACE(o->name());
        expectNear(o->worldMatrix(), uncachedWorld(*o));
        EXPECT_NEAR(glm::distance(o->position(), glm::vec3(uncachedWorld(*o)[3])), 0.0f, 1e-4f);
    }
}

TEST_P(TransformCache, TheObserverOfTheLeafHearsOnceUntilItReads) {
    Chain chain;
    Counter counter;
    chain.leaf->setTransformObserver(&counter, 7);
    GetParam().apply(chain);
    EXPECT_EQ(counter.heard, std::vector<uint32_t>{7});
    GetParam().apply(chain);  // not read in between: still stale, nothing new to hear
    EXPECT_EQ(counter.heard.size(), 1u);
    (void)chain.leaf->position();
    GetParam().apply(chain);
    EXPECT_EQ(counter.heard, (std::vector<uint32_t>{7, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        Change{"RootMoved",
               [](Chain& c) { c.root->setLocalPosition(c.root->localPosition() + glm::vec3(1, 0, 0)); }},
        Change{"RootPlacedInTheWorld",
               [](Chain& c) { c.root->setPosition(c.root->position() + glm::vec3(0, 0, 1)); }},
        Change{"RootTurned",
               [](Chain& c) {
                   c.root->rotate({0, 30, 0});
               }},
        Change{"RootTurnedInTheWorld",
               [](Chain& c) {
                   c.root->rotate({10, 0, 0}, true);
               }},
        Change{
            "RootEulerSet",
            [](Chain& c) { c.root->setLocalEulerAngles(c.root->localEulerAngles() + glm::vec3(0, 0, 15)); }},
        Change{"RootRescaled", [](Chain& c) { c.root->setLocalScale(c.root->localScale() * 1.5f); }},
        Change{"RootSwungAround",
               [](Chain& c) {
                   c.root->rotateAround({0, 0, 0}, {0, 1, 0}, 45);
               }},
        Change{
            "RootLookedAway",
            [](Chain& c) { c.root->lookAt(c.root->position() + c.root->right() + glm::vec3(0, 0.3f, 0)); }},
        Change{"ChildTranslated",
               [](Chain& c) {
                   c.child->translate({0, 0, 1});
               }},
        Change{"ChildMovedUnderAnotherParent",
               [](Chain& c) { c.child->setParent(c.child->parent() == c.root ? c.other : c.root, false); }},
        // A move alone refreshes only positions below it; a turn or rescale after it, read or not
        // in between, at the same level or above or below, must still reach every matrix.
        Change{"RootMovedThenTurned",
               [](Chain& c) {
                   c.root->setLocalPosition(c.root->localPosition() + glm::vec3(1, 0, 0));
                   c.root->rotate({0, 20, 0});
               }},
        Change{"RootMovedAndReadThenChildRescaled",
               [](Chain& c) {
                   c.root->setLocalPosition(c.root->localPosition() + glm::vec3(0, 1, 0));
                   (void)c.root->worldMatrix();
                   c.child->setLocalScale(c.child->localScale() * 1.25f);
               }},
        Change{"ChildMovedThenRootTurned",
               [](Chain& c) {
                   c.child->setLocalPosition(c.child->localPosition() + glm::vec3(0, 0, 2));
                   c.root->rotate({15, 0, 0});
               }},
        Change{"RootMovedChildReadThenRootTurned",
               [](Chain& c) {
                   c.root->setLocalPosition(c.root->localPosition() + glm::vec3(-1, 0, 0));
                   (void)c.child->worldMatrix();
                   c.root->setLocalRotation(c.root->localRotation() * glm::quat(glm::radians(glm::vec3(0, 0, 25))));
               }},
        // A root without children or an observer refreshes its matrix as it moves; whatever it
        // gains later must start from the moved pose.
        Change{"LoneRootMovedAndTurnedThenAdoptsTheChild",
               [](Chain& c) {
                   c.other->setLocalPosition(c.other->localPosition() + glm::vec3(0, 3, 0));
                   c.other->setPosition(c.other->position() + glm::vec3(1, 0, 0));
                   c.other->rotate({0, 45, 0});
                   c.other->setLocalPosition(c.other->localPosition() + glm::vec3(2, 0, 0));
                   c.child->setParent(c.other, false);
                   c.other->setLocalPosition(c.other->localPosition() + glm::vec3(0, 0, -2));
               }},
        Change{"ChildMadeARootKeepingItsPose",
               [](Chain& c) {
                   c.child->setParent(c.child->parent() ? nullptr : c.other, true);
                   c.child->translate({0.5f, 0, 0});
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Placing an object at a world position under turned, unevenly scaled parents puts it there, and
// a point taken into an object's space and back comes back where it was.
TEST(TransformCacheWorldPlacing, SetPositionUnderTurnedScaledParentsLandsThere) {
    Chain chain;
    chain.root->setLocalScale({1, 3, 0.5f});
    chain.root->setLocalEulerAngles({30, 0, 10});
    const glm::vec3 targets[] = {{0, 0, 0}, {4, -2, 7}, {-10, 5, 0.25f}};
    for (SceneObject* o : {chain.child, chain.leaf})
        for (const glm::vec3& target : targets) {
            SCOPED_TRACE(o->name());
            o->setPosition(target);
            EXPECT_LT(glm::distance(o->position(), target), 1e-4f);
            expectNear(o->worldMatrix(), uncachedWorld(*o));
            const glm::vec3 back = o->transformPoint(o->inverseTransformPoint(target + glm::vec3(1, 2, 3)));
            EXPECT_LT(glm::distance(back, target + glm::vec3(1, 2, 3)), 1e-4f);
        }
}

// A lone root, read once, that an observer then watches.
struct Watched {
    World world;
    SceneObject* o = world.createObject("O");
    Counter counter;
    explicit Watched(uint32_t cookie) {
        (void)o->position();
        o->setTransformObserver(&counter, cookie);
    }
};

TEST(TransformCacheObserver, ALayerChangeIsHeardEvenWhenNothingMoved) {
    Watched w(3);
    w.o->setLayer(w.o->layer());
    EXPECT_TRUE(w.counter.heard.empty());
    w.o->setLayer(5);
    EXPECT_EQ(w.counter.heard, std::vector<uint32_t>{3});
}

TEST(TransformCacheObserver, AWatchedLoneRootHearsItsMove) {
    Watched w(4);
    w.o->setLocalPosition({1, 0, 0});
    EXPECT_EQ(w.counter.heard, std::vector<uint32_t>{4});
    EXPECT_EQ(w.o->position(), glm::vec3(1, 0, 0));
}

// A root without children or an observer refreshes its matrix as it moves, read or not, and keeps
// its local position through whatever it gains and loses.
TEST(TransformCacheLoneRoot, StandsWhereItWasPutThroughMovesTurnsAndAChild) {
    Chain chain;
    SceneObject* lone = chain.other;
    Counter counter;
    const std::vector<std::function<void()>> steps{
        [&] { lone->setLocalPosition({3, 1, 0}); },
        [&] { lone->setPosition(lone->position() + glm::vec3(0, 0, 2)); },
        [&] { lone->translate({1, 0, 0}); },
        [&] { lone->rotate({0, 30, 0}); },
        [&] { lone->setLocalPosition({-2, 0, 5}); },
        [&] { chain.leaf->setParent(lone, false); },
        [&] { lone->setLocalPosition({0, 4, 0}); },
        // Lone again, then watched, then a child itself, then a root again: its local position
        // goes with it through each change.
        [&] { chain.leaf->setParent(chain.child, false); },
        [&] { lone->setLocalPosition({6, 0, -1}); },
        [&] { lone->setTransformObserver(&counter); },
        [&] { lone->translate({0, 2, 0}); },
        [&] { lone->setTransformObserver(nullptr); },
        [&] { lone->setParent(chain.root, true); },
        [&] { lone->setLocalPosition({1, 1, 1}); },
        [&] { lone->setParent(nullptr, false); },
        [&] { lone->setLocalPosition(lone->localPosition() + glm::vec3(0, 0, 3)); },
    };
    const std::vector<glm::vec3> localAfter{
        {3, 1, 0},  {3, 1, 2},  {4, 1, 2},  {4, 1, 2},  {-2, 0, 5}, {-2, 0, 5}, {0, 4, 0}, {0, 4, 0},
        {6, 0, -1}, {6, 0, -1}, {6, 2, -1}, {6, 2, -1}, {5, 0, -4}, {1, 1, 1},  {1, 1, 1}, {1, 1, 4}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i]();
        expectNear(lone->worldMatrix(), uncachedWorld(*lone));
        expectNear(chain.leaf->worldMatrix(), uncachedWorld(*chain.leaf));
        EXPECT_LT(glm::distance(lone->localPosition(), localAfter[i]), 1e-5f);
    }
}

TEST(TransformCacheObserver, AnInstantiatedCopyStandsWhereTheOriginalDoes) {
    Chain chain;
    SceneObject* copy = chain.world.instantiate(*chain.child, chain.other);
    SceneObject* copiedLeaf = copy->child(0);
    ASSERT_NE(copiedLeaf, nullptr);
    expectNear(copiedLeaf->worldMatrix(), uncachedWorld(*copiedLeaf));
    chain.other->setLocalPosition({9, 9, 9});
    expectNear(copiedLeaf->worldMatrix(), uncachedWorld(*copiedLeaf));
}

}  // namespace
}  // namespace wg
