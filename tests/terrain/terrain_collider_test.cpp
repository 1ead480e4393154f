// The terrain in a live world: its collider stands where its heights say (ray casts and a walking
// character meet the sampled height), bad terrains are left out with an error naming the field,
// and a walkable terrain reaches the navigation input as triangles, never as a box.
#include "engine/physics/terrain_collider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/terrain/terrain.h"
#include "tests/terrain/png_fixture.h"

namespace wg {
namespace {

// A world with physics installed before a test adds objects. terrain() builds the ground under
// test, and loggedError() reads back what the world's log says about one that was refused.
class TerrainWorld : public ::testing::Test {
  protected:
    TerrainWorld() : physics(installPhysics(world)) {}

    // A terrain whose fields are set before its collider goes live.
    SceneObject* terrain(glm::vec3 position, const std::function<void(Terrain&)>& setUp,
                         bool walkable = false) {
        // The name fixes the path /Ground, which the expected error texts and the navigation
        // test's lookup rely on.
        SceneObject* o = world.createObject("Ground");
        o->setPosition(position);
        Terrain* t = o->add<Terrain>();
        // The order matters: tests read registered() straight after this helper returns, so the
        // collider has to find the finished fields when it is added.
        setUp(*t);
        o->add<TerrainCollider>();
        if (walkable) o->add<NavWalkable>();
        return o;
    }

    // Searches the whole log, which the fixture never empties. A match may therefore stem from an
    // earlier case, and a test with several cases needs a different text for each.
    bool loggedError(const std::string& part) {
        for (const LogLine& line : world.log().lines())
            if (line.level == LogLine::Level::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    // Must stay declared above the reference, because members are initialised in declaration order
    // and installPhysics() needs a finished world.
    World world;
    Physics& physics;
};

// 31 samples a side make 30 by 30 cells, so a cell is 1 m along x and about 0.67 m along z. The
// navigation test derives its index count and corner position from these numbers.
void noise(Terrain& t) {
    t.profile = TerrainProfile::Noise;
    t.size = {30, 20};
    t.resolution = 31;
    t.heightScale = 6.0f;
    t.featureSize = 8.0f;
}

TEST_F(TerrainWorld, RayCastsMeetTheSampledHeight) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float yawDegrees;
    };
    const Case cases[] = {
        {"at the origin", {0, 0, 0}, 0}, {"moved", {5, 2, -3}, 0}, {"turned", {-4, 1, 6}, 90}};
    for (const Case& c : cases) {
        SceneObject* ground = terrain(c.position, noise);
        // The turn is set after the collider was added, so a frame runs before the rays are cast
        // and the test covers a ground that moves once it is live.
        ground->setRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        world.frame(1.0 / 60);
        Terrain* t = ground->get<Terrain>();
        ASSERT_TRUE(ground->get<TerrainCollider>()->registered()) << c.what;
        // The points stay inside the half sizes of 15 and 10 m. Steps of 3.7 and 2.9 m do not
        // match the cell size, so rays also land between samples, where the height is
        // interpolated.
        for (float x = -13.0f; x <= 13.0f; x += 3.7f)
            for (float z = -8.5f; z <= 8.5f; z += 2.9f) {
                const glm::vec3 local{x, 0, z};
                // Local points are turned with the ground before its position is added. In the
                // turned case, local (-13, 0, -8.5) becomes (-8.5, 0, 13), and the ray starts at
                // (-12.5, 51, 19).
                const glm::vec3 above = c.position + ground->rotation() * local + glm::vec3(0, 50, 0);
                const auto hit = physics.rayCast(above, {0, -1, 0}, 100.0f);
                ASSERT_TRUE(hit) << c.what << " at " << x << ", " << z;
                // The ray's hit is compared with the terrain's world height, and that height with
                // the field's local one raised by the object's y. Together they tie the collider
                // to the field even when the ground is moved or turned.
                const auto expected = t->groundHeightAt(above);
                ASSERT_TRUE(expected);
                EXPECT_NEAR(hit->point.y, *expected, 1e-3f) << c.what << " at " << x << ", " << z;
                EXPECT_NEAR(*expected, c.position.y + t->heightField()->heightAt(x, z), 1e-4f);
                EXPECT_GT(hit->normal.y, 0.0f);
            }
        // The cases overlap around the origin, so the old ground has to go before the next is cast
        // at, or a ray could meet the wrong one.
        world.destroyImmediate(ground);
        world.frame(1.0 / 60);
    }
}

TEST_F(TerrainWorld, ACharacterWalkingUpTheSlopeStaysOnTheGround) {
    terrain({0, 0, 0}, [](Terrain& t) {
        t.profile = TerrainProfile::Slope;  // 6 m over 30 m along +z: about 11 degrees
        t.size = {30, 30};
        t.resolution = 16;
        t.heightScale = 6.0f;
    });
    SceneObject* walker = world.createObject("Walker");
    walker->setPosition({0, 0.2f, -12});
    auto* mover = walker->add<CharacterMover>();
    mover->radius = 0.4f;
    mover->height = 1.8f;
    // Half the height of 1.8 m, which puts the object's position at the walker's feet, so p.y
    // below can be compared with the ground directly.
    mover->center = {0, 0.9f, 0};
    mover->rebuild();
    for (int i = 0; i < 20; ++i) world.frame(1.0 / 60);
    // The walk needs 24 m, or 120 steps of 0.2 m at full stride. The limit of 200 leaves slack and
    // still ends the loop if the walker gets stuck, which the last check then reports.
    for (int step = 0; step < 200; ++step) {
        mover->move(glm::vec3(0, -0.2f, 0.2f));  // forward, pressed down as a walk with gravity would be
        const glm::vec3 p = walker->position();
        EXPECT_TRUE(mover->isGrounded()) << "step " << step;
        // The slope runs from 0 m at z = -15 to 6 m at z = 15, so it is 3 m high at z = 0 and 5.4
        // m at z = 12.
        EXPECT_NEAR(p.y, 3.0f + p.z / 30.0f * 6.0f, 0.05f) << "step " << step;
        if (p.z > 12.0f) break;
    }
    EXPECT_GT(walker->position().z, 12.0f);
}

TEST_F(TerrainWorld, BadTerrainsAreLeftOutNamingTheField) {
    const auto dir = std::filesystem::temp_directory_path() / ("wg_terrain_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "textures");
    const auto eightBit = terrain_test::png(2, 2, 8, 0, {0, 1, 2, 3});
    std::ofstream(dir / "textures" / "grey8.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(eightBit.data()), static_cast<std::streamsize>(eightBit.size()));
    // Sets the folder that height map paths are resolved against, so it comes before the first
    // terrain is made.
    installTerrain(world, dir.string());

    struct Case {
        const char* what;
        std::function<void(Terrain&)> setUp;
        const char* says;
    };
    // Only grey8.png exists on disk. The two path cases still expect the path message and not
    // "cannot be opened", so the path has to be judged before a file is looked for.
    const Case cases[] = {
        {"missing file", [](Terrain& t) { t.heightMap = "textures/none.png"; },
         "textures/none.png: field 'heightMap': the file cannot be opened"},
        {"8-bit map", [](Terrain& t) { t.heightMap = "textures/grey8.png"; },
         "textures/grey8.png: field 'heightMap': must be a 16-bit greyscale PNG"},
        {"outside the assets", [](Terrain& t) { t.heightMap = "../secret.png"; },
         "field 'heightMap': \"../secret.png\" is not a .png path below the assets folder"},
        {"not a png path", [](Terrain& t) { t.heightMap = "textures/grey8.raw"; },
         "field 'heightMap': \"textures/grey8.raw\" is not a .png path below the assets folder"},
        {"bad resolution", [](Terrain& t) { t.resolution = 1; }, "field 'resolution'"},
    };
    for (const Case& c : cases) {
        SceneObject* ground = terrain({0, 0, 0}, c.setUp);
        EXPECT_FALSE(ground->get<TerrainCollider>()->registered()) << c.what;
        EXPECT_TRUE(loggedError(std::string("Terrain on /Ground: ") + c.says)) << c.what;
        EXPECT_EQ(ground->get<Terrain>()->heightField(), nullptr);
        world.destroyImmediate(ground);
    }
    std::filesystem::remove_all(dir);

    // Without a Terrain beside it the collider has no heights to take, and it must refuse with an
    // error of its own.
    SceneObject* bare = world.createObject("Bare");
    EXPECT_FALSE(bare->add<TerrainCollider>()->registered());
    EXPECT_TRUE(loggedError("must hold the heights of a Terrain on the object"))
        << world.log().lines().back().text;

    SceneObject* falling = world.createObject("Falling");
    // The body is added first, so the collider meets it when it is added. A body left at its
    // defaults is expected to count as neither static nor kinematic.
    falling->add<RigidBody>();
    falling->add<Terrain>();
    EXPECT_FALSE(falling->add<TerrainCollider>()->registered());
    EXPECT_TRUE(loggedError("must be static or kinematic for a height field"));
}

TEST_F(TerrainWorld, AWalkableTerrainIsNavigationGroundAndNeverAnObstacle) {
    installNavigation(world);
    terrain({2, 1, 0}, noise, true);
    SceneObject* other = terrain({100, 0, 0}, noise, false);
    // Renamed so that the lookup of /Ground below can only find the walkable terrain.
    other->setName("NotWalkable");
    const NavMeshInput input = Navigation::gatherInput(world);
    EXPECT_TRUE(input.walkableBoxes.empty());
    // The second terrain has a collider but no NavWalkable, and it must not turn up as an obstacle
    // box either.
    EXPECT_TRUE(input.obstacleBoxes.empty());
    ASSERT_EQ(input.walkableMeshes.size(), 1u);
    const NavTriangles& mesh = input.walkableMeshes[0];
    // 30 by 30 cells of two triangles with three indices each: 5400 indices.
    EXPECT_EQ(mesh.indices.size(), 2u * 30u * 30u * 3u);
    const HeightField& field = *world.findPath("/Ground")->get<Terrain>()->heightField();
    // The first vertex is sample (0, 0), the corner at the lowest x and z, in world space: half
    // the size is taken off the object's position, giving x = -13 and z = -10.
    EXPECT_NEAR(mesh.vertices[0].x, 2.0f - 15.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[0].y, 1.0f + field.sample(0, 0), 1e-4f);
    EXPECT_NEAR(mesh.vertices[0].z, -10.0f, 1e-4f);
}

}  // namespace
}  // namespace wg
