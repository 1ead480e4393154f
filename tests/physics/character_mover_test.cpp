/*
 * Drives a capsule character through a PhysicsWorld and checks where it ends up and what each move
 * reports. Characters are built from one shared description, placed on a floor or a ramp, and
 * pushed by small displacements, most with a slight downward part that keeps them pressed to the
 * ground. Expected positions are worked out from the capsule's radius, height and skin, since the
 * character halts a skin's width short of what it meets. The cases go from flat ground to walls,
 * ceilings, steps, slopes, overlaps and a refused description.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "tests/physics/physics_test_support.h"

namespace wg {
namespace {

using physics_test::addFloor;
using physics_test::boxDesc;

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kSkin = 0.02f;
// 2 / 2 + 0.02 = 1.02: the skin keeps the capsule's lowest point 0.02 above the floor.
constexpr float kStandingY = kHeight / 2 + kSkin;  // centre height on the floor
// A displacement for one move, not a velocity.
constexpr glm::vec3 kGravityTick{0, -0.01f, 0};

CharacterDesc characterAt(glm::vec3 position, float slopeLimit = 45.0f, float stepOffset = 0.3f) {
    CharacterDesc desc;
    desc.radius = kRadius;
    desc.height = kHeight;
    desc.skinWidth = kSkin;
    desc.slopeLimitDegrees = slopeLimit;
    desc.stepOffset = stepOffset;
    desc.position = position;
    return desc;
}

// Gives the first hit on the body, or null when there was none, so callers check before they read
// it. The pointer leads into result.hits and is good only as long as that result is.
const BodyHit* hitOn(const MoveResult& result, BodyId body) {
    for (const BodyHit& hit : result.hits) {
        if (hit.body == body) return &hit;
    }
    return nullptr;
}

class CharacterOnFloor : public ::testing::Test {
  protected:
    void SetUp() override {
        floor_ = addFloor(world_);
        character_ = world_.createCharacter(characterAt({0, kStandingY, 0}));
    }

    // Repeats the same displacement and returns where the character ends, which may be short of
    // perMove x moves when something blocks it.
    glm::vec3 walk(glm::vec3 perMove, int moves) {
        for (int i = 0; i < moves; ++i) world_.move(character_, perMove);
        return world_.characterPosition(character_);
    }

    PhysicsWorld world_;
    BodyId floor_;
    CharacterId character_;
};

TEST_F(CharacterOnFloor, WalksOnFlatGroundAndStaysGrounded) {
    // 20 x 0.1 = 2 along x. The downward parts add up to 0.2, so the height check shows that the
    // floor took them.
    glm::vec3 end = walk({0.1f, -0.01f, 0}, 20);
    EXPECT_TRUE(world_.isGrounded(character_));
    EXPECT_NEAR(end.x, 2.0f, 1e-3f);
    EXPECT_NEAR(end.y, kStandingY, 0.01f);
    const MoveResult& last = world_.move(character_, kGravityTick);
    EXPECT_TRUE(last.isGrounded);
    EXPECT_EQ(last.flags, CollidedBelow);
    EXPECT_NEAR(last.groundNormal.y, 1.0f, 1e-3f);
}

TEST_F(CharacterOnFloor, FallsWhenNothingIsBelow) {
    world_.setCharacterPosition(character_, {30, 5, 0});
    const MoveResult& result = world_.move(character_, {0, -0.1f, 0});
    EXPECT_FALSE(result.isGrounded);
    EXPECT_TRUE(result.hits.empty());
    // Nothing is within reach of a 0.1 fall from y = 5, so the full displacement must come
    // through.
    EXPECT_NEAR(result.moved.y, -0.1f, 1e-5f);
}

TEST_F(CharacterOnFloor, WallStopsItAndItSlidesAlong) {
    // Box sizes are half extents here: the wall's near face is at x = 3 - 0.5 = 2.5.
    BodyDesc wallDesc = boxDesc({3, 1, 0}, {0.5f, 1, 10});
    wallDesc.userData = 42;
    BodyId wall = world_.createBody(wallDesc);

    glm::vec3 stopped = walk({0.1f, -0.01f, 0}, 30);
    // 30 moves would reach x = 3, but the centre stops at 2.5 - 0.5 - 0.02 = 1.98.
    EXPECT_NEAR(stopped.x, 2.5f - kRadius - kSkin, 0.01f);

    const glm::vec3 push{0.1f, -0.01f, 0.1f};
    const MoveResult& result = world_.move(character_, push);
    EXPECT_TRUE(result.flags & CollidedSides);
    EXPECT_TRUE(result.isGrounded);
    const BodyHit* hit = hitOn(result, wall);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->userData, 42u);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 2.5f, 0.01f);
    // The reported direction is that of the move asked for, made unit length, not that of the
    // slide along the wall.
    EXPECT_NEAR(glm::length(hit->moveDirection - glm::normalize(push)), 0.0f, 1e-5f);
    const BodyHit* ground = hitOn(result, floor_);
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ground->point.y, 0.0f, 0.01f);

    glm::vec3 slid = walk(push, 20);
    EXPECT_NEAR(slid.x, stopped.x, 0.01f);
    // The single push above already slid 0.1 along z, and 20 more make 2.1: the wall takes the x
    // part and leaves z whole.
    EXPECT_NEAR(slid.z, 2.1f, 0.02f);
}

TEST_F(CharacterOnFloor, CeilingStopsAJumpAndIsReportedAbove) {
    world_.createBody(boxDesc({0, 2.6f, 0}, {2, 0.1f, 2}));  // underside at 2.5
    // The top of the capsule starts at 2.02, so a rise of 1 would carry it well past the
    // underside; the centre has to stop at 2.5 - 1 - 0.02 = 1.48.
    const MoveResult& result = world_.move(character_, {0, 1.0f, 0});
    EXPECT_TRUE(result.flags & CollidedAbove);
    EXPECT_NEAR(world_.characterPosition(character_).y, 2.5f - kHeight / 2 - kSkin, 0.01f);
}

TEST_F(CharacterOnFloor, IgnoredAndTriggerBodiesDoNotBlock) {
    BodyId ignoredWall = world_.createBody(boxDesc({2, 1, 0}, {0.2f, 1, 2}));
    world_.ignoreCollision(ignoredWall, world_.characterBody(character_));
    world_.createBody(boxDesc({4, 1, 0}, {0.2f, 1, 2}, BodyKind::Static, true));
    glm::vec3 end = walk({0.1f, -0.01f, 0}, 60);
    // 60 x 0.1 = 6, the full distance, although the path leads through both boxes, at x = 2 and x
    // = 4. Any loss would mean that one of them held the character up.
    EXPECT_NEAR(end.x, 6.0f, 1e-3f);
}

TEST(CharacterSteps, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    const float stepOffset = 0.3f;
    // 0.29 and 0.35 lie close on either side of the 0.3 step offset; the others are well clear of
    // it.
    for (const Case& c :
         {Case{0.1f, true}, Case{0.25f, true}, Case{0.29f, true}, Case{0.35f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        PhysicsWorld world;
        addFloor(world);
        world.createBody(
            boxDesc({5.75f, c.stepHeight / 2, 0}, {4.25f, c.stepHeight / 2, 2}));  // edge at x = 1.5
        CharacterId character = world.createCharacter(characterAt({0, kStandingY, 0}, 45.0f, stepOffset));
        world.move(character, kGravityTick);
        for (int i = 0; i < 40; ++i) world.move(character, {0.1f, -0.01f, 0});
        glm::vec3 end = world.characterPosition(character);
        if (c.climbs) {
            EXPECT_GT(end.x, 3.9f);  // a move that meets the edge may lose a little
            EXPECT_NEAR(end.y, kStandingY + c.stepHeight, 0.02f);
            EXPECT_TRUE(world.isGrounded(character));
        } else {
            // A blocked character stops with its side at the step's edge, its centre near 1.5 -
            // 0.5 = 1, and must not have been lifted.
            EXPECT_LT(end.x, 1.5f - kRadius + 0.05f);
            EXPECT_NEAR(end.y, kStandingY, 0.02f);
        }
    }
}

// A wide ramp through the origin rising towards +x at the given angle.
class CharacterOnRamp {
  public:
    CharacterOnRamp(float rampDegrees, float slopeLimit) {
        const float angle = glm::radians(rampDegrees);
        normal_ = {-std::sin(angle), std::cos(angle), 0};
        // The box is 0.5 thick to each side of its centre, so moving the centre 0.5 back along the
        // normal brings the top face through the origin.
        BodyDesc ramp = boxDesc(-normal_ * 0.5f, {20, 0.5f, 5});
        ramp.rotation = glm::angleAxis(angle, glm::vec3(0, 0, 1));
        world_.createBody(ramp);
        // Places the lower sphere of the capsule over the origin, half a skin off the surface
        // along the normal, then goes up 0.5 from the sphere's centre to the capsule's. At 30
        // degrees that is about (-0.26, 0.94, 0).
        const glm::vec3 centre = normal_ * (kRadius + kSkin * 0.5f) + glm::vec3(0, kHeight / 2 - kRadius, 0);
        character_ = world_.createCharacter(characterAt(centre, slopeLimit, 0.3f));
    }

    PhysicsWorld world_;
    glm::vec3 normal_;
    CharacterId character_;
};

TEST(CharacterSlopes, SlopeAtTheLimitIsWalkableAndOneDegreeMoreIsNot) {
    struct Case {
        float rampDegrees;
        float slopeLimit;
        bool walkable;
    };
    for (const Case& c : {Case{30, 30, true}, Case{31, 30, false}, Case{45, 45, true}, Case{46, 45, false}}) {
        SCOPED_TRACE(testing::Message() << c.rampDegrees << " degrees, limit " << c.slopeLimit);
        {
            // Standing and walking each get a ramp of their own, so a slide in the first part
            // can't shift the start of the second.
            CharacterOnRamp standing(c.rampDegrees, c.slopeLimit);
            const glm::vec3 start = standing.world_.characterPosition(standing.character_);
            bool grounded = false;
            for (int i = 0; i < 30; ++i)
                grounded = standing.world_.move(standing.character_, kGravityTick).isGrounded;
            const glm::vec3 drift = standing.world_.characterPosition(standing.character_) - start;
            EXPECT_EQ(grounded, c.walkable);
            if (c.walkable) {
                EXPECT_LT(glm::length(drift), 0.02f);
            } else {
                EXPECT_LT(drift.x, -0.05f);  // slides down the ramp
            }
        }
        {
            CharacterOnRamp walking(c.rampDegrees, c.slopeLimit);
            PhysicsWorld& world = walking.world_;
            const glm::vec3 start = world.characterPosition(walking.character_);
            world.move(walking.character_, kGravityTick);
            for (int i = 0; i < 40; ++i) world.move(walking.character_, {0.05f, -0.01f, 0});
            const float rise = world.characterPosition(walking.character_).y - start.y;
            if (c.walkable) {
                // 40 x 0.05 = 2 units along x, which on a 30 degree ramp is a rise of about 1.15.
                // Four fifths of it, 0.92, is enough, as climbing may lose some of the way.
                EXPECT_GT(rise, 0.8f * 2.0f * std::tan(glm::radians(c.rampDegrees)));
            } else {
                EXPECT_LT(rise, 0.05f);
            }
        }
    }
}

TEST(CharacterMover, PushedOutWhenABodyIsPlacedIntoIt) {
    PhysicsWorld world;
    addFloor(world);
    CharacterId character = world.createCharacter(characterAt({0, kStandingY, 0}));
    world.createBody(boxDesc({0.9f, 1, 0}, {0.5f, 1, 1}));  // overlaps the capsule by 0.1
    world.move(character, kGravityTick);
    // The box's near face is at x = 0.4, so the centre must be moved to about -0.1. The move
    // itself has no x part; all of that shift comes from resolving the overlap.
    EXPECT_NEAR(world.characterPosition(character).x, 0.4f - kRadius, 0.03f);
}

TEST(CharacterMover, InvalidDescriptionNamesTheField) {
    CharacterDesc desc = characterAt({0, 0, 0});
    desc.slopeLimitDegrees = 120;
    PhysicsWorld world;
    // The check can be asked without a world and names the field at fault; createCharacter must
    // refuse the same description by throwing.
    EXPECT_NE(PhysicsWorld::describeProblem(desc).find("slopeLimitDegrees"), std::string::npos);
    EXPECT_THROW(world.createCharacter(desc), std::invalid_argument);
}

}  // namespace
}  // namespace wg
