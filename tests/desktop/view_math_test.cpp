/*
 * Checks the arithmetic behind the desktop view without opening a window: camera matrices, the
 * generated primitive meshes, and the fit of the canvas into a window. Camera results are judged
 * by projecting points and looking where they land, so the tests hold for any matrix layout that
 * gives the same picture. The mesh test runs once for each primitive, with the expected bounds as
 * its parameter. The canvas tests go from a window size, or from the area banners leave free, to a
 * scale and an offset, and then map points through them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/desktop/view/camera_math.h"
#include "app/desktop/view/canvas_fit.h"
#include "app/desktop/view/primitive_mesh.h"
#include "engine/render/camera.h"
#include "engine/ui/widget.h"

namespace wg {
namespace {

// Divides by w after the multiplication, as the graphics hardware does. Without the division the
// edges of the view would not come out at -1 and 1.
glm::vec3 toNdc(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 c = m * glm::vec4(p, 1);
    return glm::vec3(c) / c.w;
}

TEST(CameraMatrices, PointsAheadLandOnScreenUnmirroredAndInDepthOrder) {
    Camera cam;
    // The view looks from the origin along +Z with +Y up.
    glm::mat4 vp = projectionMatrix(cam, 16.0f / 9.0f) * viewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    glm::vec3 ahead = toNdc(vp, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.y, 0, 1e-5);
    // This catches a mirrored picture: an ordinary right-handed look-at along +Z puts +X on the
    // left.
    EXPECT_GT(toNdc(vp, {1, 0, 10}).x, 0) << "x right in the scene is right on screen";
    EXPECT_GT(toNdc(vp, {0, 1, 10}).y, 0);
    EXPECT_LT(toNdc(vp, {0, 0, 5}).z, toNdc(vp, {0, 0, 50}).z);
    // Depth runs from -1 at the near plane to 1 at the far plane, the OpenGL convention.
    EXPECT_NEAR(toNdc(vp, {0, 0, cam.nearClip}).z, -1, 1e-4);
    EXPECT_NEAR(toNdc(vp, {0, 0, cam.farClip}).z, 1, 1e-3);
}

TEST(CameraMatrices, FieldOfViewIsVerticalAndBadSettingsStayFinite) {
    Camera cam;
    cam.fieldOfView = 90;
    // No view matrix is applied below, so the projection by itself must take +Z as forward.
    glm::mat4 p = projectionMatrix(cam, 2.0f);
    // At 90 degrees a point as high as it is far sits on the top edge; the width follows the aspect.
    EXPECT_NEAR(toNdc(p, {0, 10, 10}).y, 1, 1e-4);
    // With an aspect of 2 the half width at distance 10 is 10 * 2 = 20, so this point sits on the
    // right edge.
    EXPECT_NEAR(toNdc(p, {20, 0, 10}).x, 1, 1e-4);
    Camera bad;
    // Each of these settings, and the aspect of 0 below, would put a zero or a reversed range into
    // the usual perspective formula. The matrix must come out without infinities or NaN all the
    // same.
    bad.fieldOfView = 0;
    bad.nearClip = 0;
    bad.farClip = -5;
    glm::mat4 q = projectionMatrix(bad, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(q[i][j]));
    // The view direction is parallel to the up vector, so their cross product is zero, and
    // normalising that would give NaN. The view has to choose another sideways axis.
    glm::mat4 down = viewMatrix({0, 10, 0}, {0, -1, 0}, {0, 1, 0});
    EXPECT_TRUE(std::isfinite(down[0][0])) << "looking straight down still has a view";
}

TEST(CameraMatrices, SkyKeepsRotationDropsPositionAndTurnsWithItsRotation) {
    glm::mat4 view = viewMatrix({100, 5, -30}, {0, 0, 1}, {0, 1, 0});
    glm::mat4 sky = skyViewMatrix(view, 0);
    // The origin with w = 1 picks up nothing but the translation, so landing on the origin shows
    // that the camera's position has been removed.
    EXPECT_NEAR(glm::length(glm::vec3(sky * glm::vec4(0, 0, 0, 1))), 0, 1e-5);
    // With w = 0 this is a direction. A turn of 90 degrees takes the x axis onto the z axis; the
    // absolute value below leaves the sense of the turn open.
    glm::vec3 turned = glm::vec3(skyViewMatrix(view, 90) * glm::vec4(1, 0, 0, 0));
    EXPECT_NEAR(std::abs(turned.z), 1, 1e-5);
}

// One primitive with the corners of the bounding box its mesh must fill exactly.
struct PrimitiveCase {
    Primitive primitive;
    glm::vec3 min, max;
};

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, HaveTheirUnitSizeValidIndicesAndOutwardNormals) {
    const PrimitiveCase& c = GetParam();
    MeshData m = buildPrimitive(c.primitive);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        // For a solid around the origin, the direction from the centre to a vertex serves as
        // "outward". The flat plane encloses nothing, and a vertex at the centre has no such
        // direction, so both are left out.
        if (c.primitive != Primitive::Plane && glm::length(v.position) > 1e-3f) {
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4) << "normal points inwards at a vertex";
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-4) << "axis " << k;
        EXPECT_NEAR(hi[k], c.max[k], 1e-4) << "axis " << k;
    }
    // An index equal to the vertex count would already read past the end of the vertices.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshes,
    ::testing::Values(PrimitiveCase{Primitive::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{Primitive::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{Primitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{Primitive::Plane, {-5, 0, -5}, {5, 0, 5}}));

TEST(CanvasFit, KeepsTheCanvasShapeAndCentresTheSpare) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 offset;
    };
    // The smaller of the two ratios to 1280 by 720 sets the scale, and the spare is halved. For
    // 1280 by 1024 the ratios are 1 and 1.42, so the scale is 1 and the bands are (1024 - 720) / 2
    // = 152 each. The 0 by 0 window counts as 1 by 1.
    const Case cases[] = {
        {{1280, 720}, 1, {0, 0}},                              // the reference size
        {{2560, 1440}, 2, {0, 0}},                             // twice as large
        {{1280, 1024}, 1, {0, 152}},                           // taller: bands above and below
        {{1920, 720}, 1, {320, 0}},                            // wider: bands left and right
        {{0, 0}, 1.0f / 1280, {0, 0.5f - 720.0f / 1280 / 2}},  // a minimised window stays finite
    };
    for (const Case& c : cases) {
        CanvasFit fit = CanvasFit::forWindow(c.window);
        EXPECT_NEAR(fit.scale, c.scale, 1e-5) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3);
    }
    CanvasFit fit = CanvasFit::forWindow({1920, 720});
    // Only the position takes the offset, 100 + 320 = 420; the size is merely scaled, here by 1.
    EXPECT_EQ(fit.toWindow(glm::vec4(100, 50, 200, 40)), glm::vec4(420, 50, 200, 40));
    glm::vec2 back = fit.toCanvas(fit.toWindow(glm::vec2(640, 360)));
    EXPECT_NEAR(back.x, 640, 1e-3);
    EXPECT_NEAR(back.y, 360, 1e-3);
}

TEST(CanvasFit, TheInterfaceLaysOutBelowATopBannerAndAboveABottomOne) {
    struct Case {
        const char* what;
        float top, bottom;
    };
    const Case cases[] = {
        {"no banner", 0, 0},
        {"a top banner", 70, 0},
        {"a bottom banner", 0, 70},
        {"a strip taller than the window", 900, 0},
    };
    const glm::vec2 window{1280, 720};
    for (const Case& c : cases) {
        glm::vec4 area = safeArea(window, c.top, c.bottom);
        CanvasFit fit = CanvasFit::forArea(area);
        // The canvas's corners, and so every widget, stay inside the free part of the window.
        glm::vec2 first = fit.toWindow(glm::vec2(0, 0)), last = fit.toWindow(kCanvasSize);
        // The strip of 900 is taller than the window, so the limit is capped at 719: the canvas
        // must then fit in the last pixel row, still with a scale above zero.
        EXPECT_GE(first.y, std::min(c.top, window.y - 1) - 1e-3) << c.what;
        EXPECT_LE(last.y, window.y - c.bottom + 1e-3) << c.what;
        EXPECT_GE(first.x, -1e-3) << c.what;
        EXPECT_LE(last.x, window.x + 1e-3) << c.what;
        EXPECT_GT(fit.scale, 0) << c.what;
    }
    // The sound button in the top-right corner of the canvas sits below a 70-pixel banner.
    CanvasFit fit = CanvasFit::forArea(safeArea(window, 70, 0));
    glm::vec4 sound = fit.toWindow(glm::vec4(1140, 20, 120, 50));
    EXPECT_GE(sound.y, 70);
    // The banner leaves 720 - 70 = 650 pixels of height, which limits the fit before the width
    // does. The button's top edge thus lands at 70 + 20 * 650 / 720, about 88.
    EXPECT_NEAR(fit.scale, 650.0f / 720.0f, 1e-5);
}

}  // namespace
}  // namespace wg
