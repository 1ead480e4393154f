#include "app/desktop/view/frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/view/camera_math.h"
#include "engine/render/camera.h"

namespace wg {
namespace {

// A camera at the origin looking along +z: 90 degrees up and down and across (aspect 1), near 1,
// far 100, so every plane's place can be worked out by hand.
Frustum squareView() {
    glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    return Frustum::fromViewProjection(projection * view);
}

TEST(Frustum, TellsSpheresInsideFromOutsideAtEveryPlane) {
    struct Case {
        glm::vec3 centre;
        float radius;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 50}, 1, true, "on the axis"},
        {{0, 0, -5}, 1, false, "behind the camera"},
        {{0, 0, 0.5f}, 0.2f, false, "before the near plane"},
        {{0, 0, 0.5f}, 0.6f, true, "reaching through the near plane"},
        {{0, 0, 101.5f}, 1, false, "beyond the far plane"},
        {{0, 0, 100.5f}, 1, true, "straddling the far plane"},
        {{12, 0, 10}, 1, false, "right of the view (the side plane is x = z)"},
        {{11, 0, 10}, 1, true, "touching the right plane"},
        {{-12, 0, 10}, 1, false, "left of the view"},
        {{0, 12, 10}, 1, false, "above the view"},
        {{0, -12, 10}, 1, false, "below the view"},
        {{0, -10.5f, 10}, 1, true, "just inside the bottom"},
    };
    Frustum f = squareView();
    for (const Case& c : cases) EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.inside) << c.what;
}

TEST(Frustum, PlanesAreNormalisedSoRadiiAreInMetres) {
    Frustum f = squareView();
    for (const glm::vec4& p : f.planes) EXPECT_NEAR(glm::length(glm::vec3(p)), 1.0f, 1e-5f);
    // A point 2 m to the right of the side plane x = z, measured along the plane's normal.
    glm::vec3 point(10 + 2 * std::sqrt(2.0f), 0, 10);
    EXPECT_FALSE(f.intersectsSphere(point, 1.9f));
    EXPECT_TRUE(f.intersectsSphere(point, 2.1f));
}

// Everything the camera sees up to the shadow distance falls inside the shadow map, wherever the
// camera looks and wherever the sun stands.
TEST(ShadowFit, HoldsTheViewUpToTheShadowDistance) {
    Camera camera;
    camera.fieldOfView = 60;
    camera.nearClip = 0.3f;
    camera.farClip = 500;
    const float distance = 40, aspect = 16.0f / 9.0f;
    struct Case {
        glm::vec3 eye, forward, sun;
    };
    const Case cases[] = {
        {{0, 2, 0}, {0, 0, 1}, {0.3f, -1, 0.4f}},
        {{100, 30, -50}, {1, -0.5f, 0}, {-1, -0.2f, 0}},
        {{-5, 8, 7}, {0, -1, 0.01f}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        glm::mat4 view = viewMatrix(c.eye, c.forward, {0, 1, 0});
        glm::mat4 light = shadowViewProjection(view, camera, aspect, c.sun, distance, 2048);
        glm::mat4 eyeToWorld = glm::inverse(view);
        float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * aspect;
        for (float z : {camera.nearClip, distance})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    glm::vec4 world = eyeToWorld * glm::vec4(sx * tanX * z, sy * tanY * z, z, 1);
                    glm::vec4 clip = light * world;
                    glm::vec3 ndc = glm::vec3(clip) / clip.w;
                    EXPECT_LE(glm::abs(ndc.x), 1.0f);
                    EXPECT_LE(glm::abs(ndc.y), 1.0f);
                    EXPECT_LE(glm::abs(ndc.z), 1.0f);
                }
        // A caster 25 m towards the sun from the view's middle still lands in the map's depth.
        glm::vec4 caster =
            eyeToWorld * glm::vec4(0, 0, distance / 2, 1) - glm::vec4(glm::normalize(c.sun) * 25.0f, 0);
        glm::vec4 clip = light * caster;
        EXPECT_GE(clip.z / clip.w, -1.0f);
    }
}

}  // namespace
}  // namespace wg
