// What the particle pass draws of a system: only what lies in front of the camera, see-through
// particles from the farthest to the nearest, each with its size, colour and atlas frame.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include "app/desktop/view/camera_math.h"
#include "app/desktop/window/particle_pass.h"
#include "engine/core/world.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"

namespace wg {
namespace {

struct Instances : ::testing::Test {
    World world;
    SceneObject* holder = nullptr;
    ParticleSystem* fx = nullptr;
    // The camera at the origin, looking along +z.
    glm::mat4 view = viewMatrix(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    std::vector<ParticleInstance> out;
    std::vector<std::pair<float, unsigned>> scratch;

    void SetUp() override {
        ParticleRunner::install(world);
        holder = world.createObject("Fx");
        fx = holder->add<ParticleSystem>();
        fx->bursts = {{0, 1}};
        fx->speed = 0;
        fx->lifetime = 10;
        // One still particle at each of these places, born in this order.
        for (float z : {5.0f, -3.0f, 2.0f, 8.0f}) {
            holder->setPosition({0, 0, z});
            fx->play();
            world.frame(1.0 / 60);
        }
    }
    std::vector<float> depths() const {
        std::vector<float> z;
        for (const ParticleInstance& i : out) z.push_back(i.center.z);
        return z;
    }
};

TEST_F(Instances, SeeThroughParticlesComeFarthestFirstAndNoneBehindTheCamera) {
    EXPECT_EQ(appendParticleInstances(*fx, view, out, scratch), 3u);
    EXPECT_EQ(depths(), (std::vector<float>{8, 5, 2}));
}

TEST_F(Instances, AdditiveParticlesKeepTheirOrderAndAppendAfterWhatIsThere) {
    fx->blend = ParticleBlend::Additive;
    out.push_back({});
    EXPECT_EQ(appendParticleInstances(*fx, view, out, scratch), 3u);
    ASSERT_EQ(out.size(), 4u);
    out.erase(out.begin());
    std::vector<float> born;
    for (const Particle& p : fx->particles())
        if (p.position.z > 0) born.push_back(p.position.z);
    EXPECT_EQ(depths(), born);
}

TEST_F(Instances, EachCarriesItsSizeColourAndAtlasFrame) {
    fx->size = 0.5f;
    fx->clear();
    holder->setPosition({0, 0, 4});
    fx->sizeOverLife = {{0, 2}, {1, 2}};
    fx->color = {1, 0.5f, 0.25f, 1};
    fx->colorOverLife = {{0, glm::vec4(1, 1, 1, 0.5f)}};
    fx->frameStart = 5;
    fx->play();
    world.frame(1.0 / 60);
    ASSERT_EQ(appendParticleInstances(*fx, view, out, scratch), 1u);
    EXPECT_FLOAT_EQ(out[0].size, 1.0f);
    EXPECT_EQ(out[0].color, glm::vec4(1, 0.5f, 0.25f, 0.5f));
    // Frame 5 is the second of the lower row: the quad's bottom takes the frame's lower edge.
    EXPECT_EQ(out[0].frame, glm::vec4(0.25f, 1.0f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace wg
#endif
