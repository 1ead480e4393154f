// Draws the world for its cameras with instanced OpenGL calls. A frame syncs the render world
// once, then runs the same passes for each camera in a fixed order: shadow map, meshes, terrain,
// water, sky, particles. The mesh and shadow passes share one instance buffer, refilled for each
// list, and one list of visible instances, which the shadow pass fills first and the camera then
// refills for its own view. GL state carries over from pass to pass, so the order of calls
// matters. A GL context must be current from construction to destruction.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/gl_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "app/desktop/view/camera_list.h"
#include "app/desktop/view/camera_math.h"
#include "app/desktop/view/primitive_mesh.h"
#include "app/desktop/window/gl_program.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace wg {

namespace {

// Per-instance attributes follow the mesh's own three: the model matrix (four columns), the normal
// matrix (three), the colour and the emission. A model's vertices add their colour, joints and
// weights (12..14); a skinned one is carried by its joints' matrices before the instance's.
#define WG_SKIN_GLSL \
    "#define MAX_JOINTS " WG_STR(WG_MAX_JOINTS) "\n" \
    "layout(location = 13) in vec4 aJoints;\n" \
    "layout(location = 14) in vec4 aWeights;\n" \
    "uniform int uSkinned;\n" \
    "uniform mat4 uJoints[MAX_JOINTS];\n" \
    "mat4 skinMatrix() {\n" \
    "    if (uSkinned == 0) return mat4(1.0);\n" \
    "    return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)]\n" \
    "         + aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];\n" \
    "}\n"
// Two steps are needed: # alone would quote the argument's name, while the outer macro expands it
// first, so WG_MAX_JOINTS reaches the shader text as 64.
#define WG_STR2(x) #x
#define WG_STR(x) WG_STR2(x)
// Has to be a macro with a literal value, because its text is pasted into the GLSL source; the
// name of a C++ constant would mean nothing to the shader compiler.
#define WG_MAX_JOINTS 64
static_assert(WG_MAX_JOINTS == GlRenderer::kMaxJoints, "the shaders and the renderer agree on the joints");

// The version line must come first in a shader, so the skinning text is pasted in after it. A
// vertex is moved by its joints first and by its instance's matrix second. Normals take the
// instance's separate normal matrix, since the model matrix would tilt them wrongly under uneven
// scale. The locations here must agree with the attribute numbers set in the constructor and in
// pointInstanceAttributes.
const char* kMeshVertex = "#version 330 core\n" WG_SKIN_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 aColor;
uniform mat4 uView, uProjection, uLightViewProjection;
out vec3 vNormal; out vec2 vUv; out vec3 vEye; out vec3 vWorld; out vec4 vShadow; out vec4 vColor;
flat out vec4 vEmission;
void main() {
    mat4 skin = skinMatrix();
    vec4 world = iModel * (skin * vec4(aPosition, 1.0));
    vec4 eye = uView * world;
    vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * (mat3(skin) * aNormal));
    vUv = aUv;
    vEye = eye.xyz;
    vWorld = world.xyz;
    vShadow = uLightViewProjection * world;
    vColor = iColor * aColor;
    vEmission = iEmission;
    gl_Position = uProjection * eye;
})";

// The texture offset scrolls a soft checker, so a scrolling material (a belt) is seen moving; water
// has a look of its own (waterColour), its ripples moving with time.
// The fog distance is taken per pixel: a distance interpolated between the far corners of a big
// ground would fog its near part as much as its horizon. Shadow edges are softened by four
// filtered look-ups of the depth map (each itself a 2 x 2 comparison).
const char* kMeshFragment = R"(#version 330 core
#define MAX_LIGHTS 8
in vec3 vNormal; in vec2 vUv; in vec3 vEye; in vec3 vWorld; in vec4 vShadow; in vec4 vColor;
flat in vec4 vEmission;
uniform vec4 uAmbient, uLightColor, uFogColor, uSkyColor, uGroundColor;
uniform vec3 uLightDirection;
uniform vec2 uTexOffset, uTexScale;
uniform int uTextured, uFog, uShadows, uLightCount;
// A model part's material: its textures (units 1..3), unlit, alpha mask and double-sided.
uniform sampler2D uBaseMap, uNormalMap, uEmissiveMap;
uniform int uHasBaseMap, uHasNormalMap, uHasEmissiveMap, uUnlit, uAlphaMask, uDoubleSided;
uniform float uAlphaCutoff, uNormalScale;
uniform float uFogDensity, uSkyAmbient, uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz, range
uniform vec4 uLightTint[MAX_LIGHTS];       // colour times intensity
uniform vec4 uLightAxis[MAX_LIGHTS];       // spot: direction, cosine of the outer half angle; point: w = -2
// Water surfaces: the game time that moves their ripples, and the eye they are seen from.
uniform int uWater;
uniform float uTime;
uniform vec3 uEyePosition;
out vec4 fragColor;

float sunVisibility(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - abs(dot(n, -uLightDirection));
    p.z -= uShadowTexel * (1.5 + 3.0 * slope);
    float o = 0.75 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z));
    return lit * 0.25;
}

// The normal map's tangent frame from the pixel's own derivatives: models need not carry tangents.
vec3 mappedNormal(vec3 n) {
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    m.xy *= uNormalScale;
    return normalize(mat3(t * scale, b * scale, n) * m);
}

// The slope of a few crossing wave trains at a point of the surface (their height's gradient),
// long slow swells under short quick ripples; the ripples drift with time.
vec2 waveSlope(vec2 p, float t) {
    vec2 g = vec2(0.0);
    const vec2 d0 = vec2(0.80, 0.60), d1 = vec2(-0.52, 0.85), d2 = vec2(0.95, -0.31), d3 = vec2(-0.24, -0.97);
    g += 0.50 * d0 * cos(dot(p, d0) * 0.9 + t * 0.9);
    g += 0.35 * d1 * cos(dot(p, d1) * 2.1 + t * 1.6);
    g += 0.22 * d2 * cos(dot(p, d2) * 4.7 + t * 2.3);
    g += 0.12 * d3 * cos(dot(p, d3) * 9.3 + t * 3.1);
    return g;
}

// A water surface: the palette's deep and shallow blues (tinted by the material's own colour, so
// a swamp stays murky), lighter along its edges, its normal rippled, the sky mirrored in it more
// the flatter it is seen, the sun glinting off the ripples, and a little of what is below showing.
vec4 waterColour(vec4 albedo, vec3 n) {
    const vec3 deep = vec3(0.247, 0.533, 0.722), shallow = vec3(0.435, 0.718, 0.847), rim = vec3(0.70, 0.87, 0.94);
    if (n.y > 0.5) {
        vec2 g = waveSlope(vWorld.xz, uTime);
        n = normalize(vec3(-0.24 * g.x, 1.0, -0.24 * g.y));
    }
    vec3 v = normalize(uEyePosition - vWorld);
    float facing = max(dot(n, v), 0.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 body = mix(shallow, deep, smoothstep(0.2, 0.9, facing));
    // A clearly blue material takes the palette's blues; a green or brown one (a swamp, a muddy
    // pool) keeps most of its own colour.
    float blue = albedo.b - max(albedo.r, albedo.g);
    body = mix(body, albedo.rgb * 1.25, 0.75 * (1.0 - smoothstep(0.05, 0.25, blue)));
    vec2 edge = min(vUv, 1.0 - vUv) / max(fwidth(vUv) * 24.0, vec2(1e-4));
    float nearEdge = 1.0 - smoothstep(0.0, 1.0, min(edge.x, edge.y));
    body = mix(body, rim, 0.55 * nearEdge);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if (diffuse > 0.0) diffuse *= sunVisibility(n);
    vec3 light = uAmbient.rgb + uSkyAmbient * uSkyColor.rgb + uLightColor.rgb * diffuse * 0.6;
    vec3 sky = mix(uSkyColor.rgb, vec3(1.0), 0.35);
    vec3 colour = mix(body * light, sky, fresnel * 0.7);
    float glint = pow(max(dot(reflect(uLightDirection, n), v), 0.0), 60.0);
    colour += uLightColor.rgb * glint * 0.6 * (diffuse > 0.0 ? 1.0 : 0.0);
    float alpha = clamp(min(albedo.a, 0.8) + 0.2 * fresnel + 0.3 * nearEdge, 0.5, 0.95);
    return vec4(colour, alpha);
}

void main() {
    vec4 albedo = vColor;
    if (uWater == 1) {
        vec4 w = waterColour(albedo, normalize(vNormal));
        if (uFog == 1) {
            float f = exp(-pow(uFogDensity * length(vEye), 2.0));
            w.rgb = mix(uFogColor.rgb, w.rgb, clamp(f, 0.0, 1.0));
        }
        fragColor = w;
        return;
    }
    if (uHasBaseMap == 1) albedo *= texture(uBaseMap, vUv);
    if (uAlphaMask == 1 && albedo.a < uAlphaCutoff) discard;
    vec3 n = normalize(vNormal);
    if (uDoubleSided == 1 && !gl_FrontFacing) n = -n;
    if (uHasNormalMap == 1) n = mappedNormal(n);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if (diffuse > 0.0) diffuse *= sunVisibility(n);
    vec3 base = albedo.rgb;
    if (uTextured == 1) {
        vec2 uv = vUv * uTexScale + uTexOffset;
        float checker = mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0);
        base *= mix(0.85, 1.0, checker);
    }
    vec3 sky = mix(uGroundColor.rgb * 0.6, uSkyColor.rgb, n.y * 0.5 + 0.5);
    vec3 light = uAmbient.rgb + uSkyAmbient * sky + uLightColor.rgb * diffuse;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        fade *= fade;
        if (uLightAxis[i].w > -1.5) {
            float c = dot(-l, uLightAxis[i].xyz);
            fade *= smoothstep(uLightAxis[i].w, mix(uLightAxis[i].w, 1.0, 0.25), c);
        }
        light += uLightTint[i].rgb * max(dot(n, l), 0.0) * fade;
    }
    vec3 emission = vEmission.rgb;
    if (uHasEmissiveMap == 1) emission *= texture(uEmissiveMap, vUv).rgb;
    vec3 lit = uUnlit == 1 ? base : base * light + emission;
    if (uFog == 1) {
        float f = exp(-pow(uFogDensity * length(vEye), 2.0));
        lit = mix(uFogColor.rgb, lit, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(lit, albedo.a);
})";

// Places a caster by the same steps as the mesh shader, skinning included, so a posed model's
// shadow matches its drawn shape. It reads the same vertex arrays, so its locations must stay
// equal to those of kMeshVertex.
const char* kDepthVertex = "#version 330 core\n" WG_SKIN_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * (skinMatrix() * vec4(aPosition, 1.0)); })";

// Empty because the shadow framebuffer has no colour attachment; depth is written without the
// shader's help.
const char* kDepthFragment = R"(#version 330 core
void main() {})";

// A full-screen triangle; each pixel's view ray picks a colour between the horizon and the zenith.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
})";

// Unprojects the pixel at the far plane and takes that point as a direction, which holds only for
// a view matrix without translation. The square root makes the colour change fastest near the
// horizon: a height of 0.04 is already 0.2 of the way to the zenith. The band's angle is
// multiplied by a whole number, 6, so the sine meets itself where atan jumps from pi to -pi and no
// seam shows.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uSkyColor, uGroundColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float up = dir.y;
    vec3 zenith = uSkyColor.rgb * 0.75;
    vec3 horizon = mix(uSkyColor.rgb, vec3(1.0), 0.45);
    vec3 colour = up >= 0.0 ? mix(horizon, zenith, sqrt(up)) : mix(horizon, uGroundColor.rgb, sqrt(-up));
    // Bands that turn with the sky's rotation, so a turning sky is seen to turn.
    float band = 0.04 * sin(atan(dir.z, dir.x) * 6.0) * (1.0 - abs(up));
    fragColor = vec4(colour + band, 1.0);
})";

// Gives -1 for a name the linked program does not use, and GL ignores uploads to -1, so a uniform
// the GLSL compiler has dropped can still be set without an error.
int loc(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The sky's colour and the ground's, as the sky pass and the ambient light both use them.
glm::vec4 skyColorOf(const RenderSettings* settings, const Camera& camera) {
    // A skybox counts only when its material has a name. Otherwise the camera's background stands
    // in, so the ambient sky light follows the colour the viewport is cleared to.
    return settings && !settings->skybox.name.empty() ? settings->skybox.color : camera.backgroundColor;
}

glm::vec4 groundColorOf(const RenderSettings* settings) {
    // Fog, when on, also colours the ground, so the sky below the horizon runs into the fog's own
    // colour; without it a fixed grey is used.
    return settings && settings->fog ? settings->fogColor : glm::vec4(0.35f, 0.33f, 0.3f, 1);
}

// Points the instance attributes of the bound vertex array at a batch's range of the instance buffer.
void pointInstanceAttributes(int first) {
    const size_t stride = sizeof(InstanceData);
    // GL 3.3 has no instanced draw with a starting instance, so the start is built into the
    // pointers: a batch whose first is 5 reads from five strides into the buffer. Each pointer
    // call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the instance buffer must
    // be bound there.
    const char* base = reinterpret_cast<const char*>(first * stride);
    // A mat4 attribute takes one location per column, so the model matrix fills 3 to 6 and the
    // normal matrix starts at 7.
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(InstanceData, model) + c * sizeof(glm::vec4));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, normal0));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, normal1));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, normal2));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, color));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, emission));
}

}  // namespace

// Creates the GL objects that last as long as the renderer. The instance buffer has to exist
// before the loop over the meshes and before ModelMeshes is built, as both use its name. Throws
// when a program does not build or the shadow framebuffer is not complete.
GlRenderer::GlRenderer(const std::string& assetsDir) : models_(assetsDir) {
    renderWorld_.setModels(&models_);
    meshProgram_ = linkProgram(kMeshVertex, kMeshFragment, "mesh");
    depthProgram_ = linkProgram(kDepthVertex, kDepthFragment, "shadow");
    skyProgram_ = linkProgram(kSkyVertex, kSkyFragment, "sky");
    // The sky's triangle is made from gl_VertexID alone, but the core profile does not draw
    // without a bound vertex array, so an empty one is kept for it.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    // The index packs detail and shape: 7 gives row 1, the coarse meshes, and shape 2. drawBatches
    // picks a mesh by the same row and by the Primitive's value, so both must follow the same
    // numbering.
    for (int i = 0; i < 10; ++i) {
        MeshData data = buildPrimitive(static_cast<Primitive>(i % 5), i >= 5);
        Mesh& m = meshes_[i / 5][i % 5];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        // The index buffer's binding is stored in the vertex array, so it must be made while m.vao
        // is bound; drawing later binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        // The three pointers above have already recorded the vertex buffer, so this binding does
        // not disturb them. The instance attributes are only enabled here; pointInstanceAttributes
        // sets their pointers anew for each batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (int a = 3; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
        m.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
    modelMeshes_ = std::make_unique<ModelMeshes>(instanceBuffer_, kMaxJoints);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this texture through a sampler2DShadow, which needs comparison switched on.
    // A look-up then gives 1 where the point's depth is no greater than the stored one, meaning
    // lit, and the linear filter blends such results between neighbouring texels rather than
    // blending depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // With no colour attachment the draw and read buffers must be off, or GL 3.3 may report the
    // framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw std::runtime_error("the shadow map's framebuffer is not complete");
}

// Makes GL calls, so it must run while the context is still current.
GlRenderer::~GlRenderer() {
    // Released by hand so that the model meshes go while the instance buffer they were built on
    // still exists; as a plain member they would outlast this body.
    modelMeshes_.reset();
    for (auto& detail : meshes_)
        for (Mesh& m : detail) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
            glDeleteVertexArrays(1, &m.vao);
        }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(skyProgram_);
}

// Runs after the scene. The triangle lies at a depth just short of the far plane, so nearer
// geometry hides it and only open pixels are shaded. Depth writes are off meanwhile, so the
// particles drawn next are tested against the scene's depth and not the sky's.
void GlRenderer::drawSky(const RenderSettings& settings, const glm::mat4& view, const glm::mat4& projection) {
    const Material& sky = settings.skybox;
    // Only the view is turned by the material's rotation; the scene's own view matrix stays as it
    // was.
    glm::mat4 skyView = skyViewMatrix(view, sky.getFloat("_Rotation"));
    glm::mat4 inverse = glm::inverse(projection * skyView);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(loc(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glm::vec4 ground = groundColorOf(&settings);
    glUniform4fv(loc(skyProgram_, "uSkyColor"), 1, glm::value_ptr(sky.color));
    glUniform4fv(loc(skyProgram_, "uGroundColor"), 1, glm::value_ptr(ground));
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Renders one frame. The two counters start from zero here and add up over all cameras. The world
// is remembered so that messages about models can reach its log.
void GlRenderer::draw(World& world, glm::ivec2 framebuffer) {
    world_ = &world;
    gameTime_ = world.time().time();
    drawCount_ = 0;
    instanceCount_ = 0;
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    std::vector<Camera*> cameras = camerasInDrawOrder(world);
    glClearColor(0.05f, 0.05f, 0.08f, 1);
    // Clears the whole framebuffer, so parts that no camera's viewport covers show this dark
    // colour instead of an old frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return;  // a menu without a camera: the UI alone
    // Done once before the loop, so the cameras of a frame draw from the same synced state.
    renderWorld_.sync(world);
    for (Camera* camera : cameras) {
        glm::ivec4 viewport = cameraViewport(*camera, framebuffer);
        // An empty viewport shows nothing, and a height of 0 would become the divisor of the
        // aspect ratio in drawCamera.
        if (viewport.z <= 0 || viewport.w <= 0) continue;
        drawCamera(world, *camera, viewport);
    }
    // A scissor box left on would cut the UI, and the next frame's full clear, down to the last
    // camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);  // the UI draws blended
}

void GlRenderer::reportOnce(const std::string& line) {
    // Uses the world given to the latest draw; before the first one there is no log to write to
    // and the line is dropped.
    if (world_) world_->log().error(line);
}

// Draws one batch of a model part and tells whether it did, so the caller can count it. The
// program must be in use and the instance buffer bound and filled. The culling flag belongs to
// drawBatches and mirrors GL's state, so it has to change together with GL_CULL_FACE or later
// batches would skip a switch they need.
bool GlRenderer::useModelPart(const DrawBatch& batch, unsigned program, bool shadowPass, bool& culling) {
    const ModelMeshes::Part& part =
        modelMeshes_->part(models_, batch.modelMesh, [this](const std::string& l) { reportOnce(l); });
    // A part without a vertex array has nothing to draw; the batch is passed over before any state
    // changes.
    if (!part.vao) return false;
    // Skinning takes both a skin on the part and a pose on the batch. If either index is negative
    // the part is drawn rigid, with the shader's skin matrix as the identity.
    bool skinned = part.skin >= 0 && batch.pose >= 0;
    glUniform1i(loc(program, "uSkinned"), skinned ? 1 : 0);
    if (skinned) {
        const std::vector<glm::mat4>& joints = renderWorld_.jointMatrices(batch.pose, part.skin);
        // Never sends more than the shader's array holds: a list of 80 matrices would send the
        // first 64. An empty list sends nothing, as joints[0] would not exist.
        int count = std::min(static_cast<int>(joints.size()), kMaxJoints);
        if (count > 0) glUniformMatrix4fv(loc(program, "uJoints"), count, GL_FALSE, glm::value_ptr(joints[0]));
    }
    // The shadow pass keeps both sides of a surface, so a face turned away from the light still
    // writes its depth.
    bool closed = !part.look.doubleSided && !shadowPass;
    if (closed != culling) {
        culling = closed;
        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    if (!shadowPass) {
        const ModelMeshes::Look& look = part.look;
        unsigned base = look.baseTexture;
        // A batch's own texture replaces the part's base map only when the look-up gives a
        // texture; on 0 the model's own map stays.
        if (batch.texture >= 0)
            if (unsigned own = modelMeshes_->overrideTexture(models_, batch.texture,
                                                             [this](const std::string& l) { reportOnce(l); }))
                base = own;
        const std::array<std::pair<unsigned, const char*>, 3> maps{
            {{base, "uHasBaseMap"}, {look.normalTexture, "uHasNormalMap"},
             {look.emissiveTexture, "uHasEmissiveMap"}}};
        // Map m goes to unit m + 1, matching the sampler numbers set in drawCamera: base 1, normal
        // 2, emissive 3. Unit 0 is left to the shadow map. A missing map only has its flag
        // cleared; whatever its unit still holds is not sampled.
        for (size_t m = 0; m < maps.size(); ++m) {
            glUniform1i(loc(program, maps[m].second), maps[m].first ? 1 : 0);
            if (!maps[m].first) continue;
            glActiveTexture(GL_TEXTURE1 + static_cast<unsigned>(m));
            glBindTexture(GL_TEXTURE_2D, maps[m].first);
        }
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(loc(program, "uNormalScale"), look.normalScale);
        glUniform1i(loc(program, "uUnlit"), look.unlit ? 1 : 0);
        glUniform1i(loc(program, "uAlphaMask"), look.alphaMask ? 1 : 0);
        glUniform1f(loc(program, "uAlphaCutoff"), look.alphaCutoff);
        glUniform1i(loc(program, "uDoubleSided"), look.doubleSided ? 1 : 0);
    }
    glBindVertexArray(part.vao);
    pointInstanceAttributes(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    return true;
}

// Uploads the list's instance data and draws each batch with one instanced call.
void GlRenderer::drawBatches(const DrawList& list, bool shadowPass, bool waterPass) {
    // Returns before any state is touched, so an empty list costs nothing.
    if (list.instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the buffer's whole contents, which lets the driver give out fresh memory rather
    // than wait for draws still reading the old data. The batches' first and count index this
    // upload, so they must come from the same list.
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(InstanceData), list.instances.data(),
                 GL_STREAM_DRAW);
    unsigned program = shadowPass ? depthProgram_ : meshProgram_;
    // Looked up once per call instead of once per batch, and used only outside the shadow pass,
    // where meshProgram_ is the program in use.
    int textured = loc(meshProgram_, "uTextured"), offset = loc(meshProgram_, "uTexOffset");
    int scale = loc(meshProgram_, "uTexScale");
    // Primitives carry no vertex colour and no joints: the attributes' constant values stand in.
    glVertexAttrib4f(12, 1, 1, 1, 1);
    // Read by vertex arrays that leave these locations disabled, as the primitives' do. With white
    // at 12, the shader's product of instance and vertex colour is simply the instance's colour.
    glVertexAttrib4f(13, 0, 0, 0, 0);
    glVertexAttrib4f(14, 0, 0, 0, 0);
    bool modelState = true;  // the model uniforms are reset before the first primitive batch
    bool blending = false;  // on only for see-through materials: software GL pays for it per pixel
    // Like blending, this mirrors GL's state and assumes it is off on entry; the end of the method
    // switches both off again for the next call.
    bool culling = false;
    glFrontFace(GL_CCW);
    if (!shadowPass) glUniform1i(loc(program, "uWater"), waterPass ? 1 : 0);
    for (const DrawBatch& batch : list.batches) {
        // The main pass leaves out water and the water pass takes nothing else, so two calls on
        // one list draw each batch once. Shadow lists are not filtered here, because drawShadowMap
        // has already removed the water.
        if (!shadowPass && batch.water != waterPass) continue;
        if (!shadowPass) {
            if (batch.seeThrough != blending) {
                blending = batch.seeThrough;
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            glUniform1i(textured, batch.textured ? 1 : 0);
            glUniform2fv(offset, 1, glm::value_ptr(batch.textureOffset));
            glUniform2fv(scale, 1, glm::value_ptr(batch.textureScale));
        }
        // A mirroring transform reverses the winding of the triangles. Without this switch culling
        // would drop the outsides, and the shader would flip the normals of double-sided parts on
        // the wrong side.
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        if (batch.modelMesh >= 0) {
            // Marks the model uniforms as changed, so a primitive after this batch does not
            // inherit its skinning or textures. Runs of primitives then reset them only once.
            modelState = true;
            if (useModelPart(batch, program, shadowPass, culling)) ++drawCount_;
            continue;
        }
        if (modelState) {
            modelState = false;
            glUniform1i(loc(program, "uSkinned"), 0);
            if (!shadowPass)
                for (const char* name : {"uHasBaseMap", "uHasNormalMap", "uHasEmissiveMap", "uUnlit", "uAlphaMask",
                                         "uDoubleSided"})
                    glUniform1i(loc(program, name), 0);
        }
        // Closed shapes show only their outsides: their far sides are dropped before they are
        // shaded. A plane stays two-sided, as a sign or a wall seen from behind.
        bool closed = batch.primitive != Primitive::Plane && !shadowPass;
        if (closed != culling) {
            culling = closed;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        const Mesh& mesh = meshes_[batch.coarse ? 1 : 0][static_cast<size_t>(batch.primitive)];
        glBindVertexArray(mesh.vao);
        pointInstanceAttributes(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        ++drawCount_;
    }
    // Puts blending, culling and winding back to the values the next call starts from.
    if (blending) glDisable(GL_BLEND);
    if (culling) glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

// Fills the shadow map for one camera and hands back the matrix that takes world points into it.
// Returns false, leaving the matrix alone, when there is no sun or the settings turn shadows off;
// the mesh shader then treats the sun as unblocked everywhere.
bool GlRenderer::drawShadowMap(const RenderSettings* settings, const Camera& camera, const glm::mat4& view,
                               float aspect, glm::mat4& lightViewProjection) {
    const Light* sun = renderWorld_.sun();
    if (!sun || (settings && !settings->shadows)) return false;
    float distance = settings ? settings->shadowDistance : RenderSettings{}.shadowDistance;
    lightViewProjection =
        shadowViewProjection(view, camera, aspect, sun->object().forward(), distance, kShadowMapSize);
    // Culls against the light's volume rather than the camera's, since an object out of view can
    // still throw its shadow into it. visible_ is only borrowed: drawCamera fills it again for its
    // own list.
    renderWorld_.visible(Frustum::fromViewProjection(lightViewProjection), visible_);
    std::erase_if(visible_,
                  [](const RenderInstance* i) {
                      // Depth cannot hold half a shadow, so casting is all or nothing: alpha 0.4
                      // casts none, 0.5 a full one. Models are judged by the instance's colour,
                      // primitives by their material's.
                      float alpha = i->modelMesh >= 0 ? i->color.a : i->material->color.a;
                      return !i->castShadows || alpha < 0.5f || i->water;
                  });
    // The shadow map is too coarse to show the round shapes' finer facets.
    shadowList_.build(visible_, camera.object().position(), INFINITY);

    // The camera drawn before this one leaves its scissor box on, which would clip both the clear
    // and the map.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are switched
    // on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more so on surfaces steep to it, so
    // that a lit surface does not shadow itself. The shader adds a bias of its own that also grows
    // with slope; tune the two together.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(loc(depthProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    drawBatches(shadowList_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// One source for the meshes' and the terrain's sunlight, so both are lit alike. The direction is
// the way the light travels, which is why the shader negates it before comparing it with a normal.
GlRenderer::SunLight GlRenderer::sunLight() const {
    SunLight light{glm::vec3(0.3f, -1.0f, 0.4f), glm::vec4(0.8f)};  // without a sun: from above, unshadowed
    if (const Light* sun = renderWorld_.sun()) {
        light.direction = sun->object().forward();
        light.color = sun->color * sun->intensity;
    }
    // Normalising a zero vector would give NaN, so a direction that is too short becomes straight
    // down. The sunless default, about 1.118 long, is brought to unit length here as well.
    light.direction =
        glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    return light;
}

// Sets the light, ambient, sky and fog uniforms. glUniform writes to the program in use, so
// meshProgram_ must be current.
void GlRenderer::setLights(const RenderSettings* settings, const Camera& camera) {
    const auto [lightDirection, lightColor] = sunLight();
    glUniform3fv(loc(meshProgram_, "uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform4fv(loc(meshProgram_, "uLightColor"), 1, glm::value_ptr(lightColor));

    // The point and spot lights nearest the camera, as many as the shader takes.
    std::array<glm::vec4, kMaxLocalLights> position{}, tint{}, axis{};
    std::vector<const Light*> local;
    // The same limit sizes the arrays above, so the loop over the list stays inside them.
    renderWorld_.localLights(camera.object().position(), kMaxLocalLights, local);
    int count = static_cast<int>(local.size());
    for (int i = 0; i < count; ++i) {
        const Light& l = *local[i];
        // The range travels in w. The shader squares 1 - distance / range, so at half the range a
        // quarter of the light is left and at the full range none.
        position[i] = glm::vec4(l.object().position(), l.range);
        tint[i] = l.color * l.intensity;
        // The angle spans the whole cone: 60 degrees gives a half angle of 30 and a cosine of
        // about 0.866. The clamp keeps the half angle from 0.5 to 89.5 degrees, so the cosine
        // stays between 0 and 1.
        float halfAngle = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        // No cosine can be -2, so that value in w marks a point light; the shader's test against
        // -1.5 then skips the cone.
        axis[i] = l.lightType == LightType::Spot
                      ? glm::vec4(glm::normalize(l.object().forward()), std::cos(halfAngle))
                      : glm::vec4(0, 0, 0, -2);
    }
    glUniform1i(loc(meshProgram_, "uLightCount"), count);
    // The full arrays are sent whatever the count is; the zeros past it are not read, because the
    // shader's loop stops at uLightCount.
    glUniform4fv(loc(meshProgram_, "uLightPosition"), kMaxLocalLights, glm::value_ptr(position[0]));
    glUniform4fv(loc(meshProgram_, "uLightTint"), kMaxLocalLights, glm::value_ptr(tint[0]));
    glUniform4fv(loc(meshProgram_, "uLightAxis"), kMaxLocalLights, glm::value_ptr(axis[0]));

    glm::vec4 ambient = settings ? settings->ambientLight : glm::vec4(0.2f);
    glUniform4fv(loc(meshProgram_, "uAmbient"), 1, glm::value_ptr(ambient));
    glm::vec4 sky = skyColorOf(settings, camera), ground = groundColorOf(settings);
    glUniform4fv(loc(meshProgram_, "uSkyColor"), 1, glm::value_ptr(sky));
    glUniform4fv(loc(meshProgram_, "uGroundColor"), 1, glm::value_ptr(ground));
    glUniform1f(loc(meshProgram_, "uSkyAmbient"),
                settings ? settings->skyAmbient : RenderSettings{}.skyAmbient);
    glUniform1i(loc(meshProgram_, "uFog"), settings && settings->fog ? 1 : 0);
    // Without settings the fog uniforms keep their old values, which has no effect since uFog was
    // just set to 0.
    if (settings) {
        glUniform4fv(loc(meshProgram_, "uFogColor"), 1, glm::value_ptr(settings->fogColor));
        glUniform1f(loc(meshProgram_, "uFogDensity"), settings->fogDensity);
    }
}

// One camera: the sun's shadow map for its view, its viewport cleared to its background (or the
// sky), then every visible instance.
void GlRenderer::drawCamera(const World& world, const Camera& camera, glm::ivec4 viewport) {
    float aspect = float(viewport.z) / float(viewport.w);
    glm::mat4 view = viewMatrix(camera.object());
    glm::mat4 projection = projectionMatrix(camera, aspect);
    const RenderSettings* settings = world.service<RenderSettings>();
    // Stays the identity when no shadow map is drawn. The vertex shader multiplies by it all the
    // same, but the result goes unread while uShadows is 0.
    glm::mat4 lightViewProjection(1.0f);
    // Must come before the camera's own setup, because it changes the framebuffer, viewport,
    // scissor test, program and visible_.
    bool shadows = drawShadowMap(settings, camera, view, aspect, lightViewProjection);

    // glClear ignores the viewport and obeys only the scissor box. Without it, a small camera
    // drawn over another would wipe the whole picture beneath.
    glEnable(GL_SCISSOR_TEST);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glm::vec4 clear = camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    renderWorld_.visible(Frustum::fromViewProjection(projection * view), visible_);
    drawList_.build(visible_, camera.object().position());
    // Counts what the camera sees, water included and shadow casters not. An object seen by two
    // cameras counts twice.
    instanceCount_ += static_cast<int>(drawList_.instances.size());

    glEnable(GL_DEPTH_TEST);
    // Only the blend formula is chosen here; drawBatches turns blending on for the batches that
    // need it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(loc(meshProgram_, "uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(loc(meshProgram_, "uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniformMatrix4fv(loc(meshProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    glUniform1i(loc(meshProgram_, "uShadows"), shadows ? 1 : 0);
    // The width of one texel in texture coordinates, from which the shader derives both the
    // spacing of its four samples and its depth bias.
    glUniform1f(loc(meshProgram_, "uShadowTexel"), 1.0f / kShadowMapSize);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // GL does not allow samplers of different types to share a unit in one draw. The comparing
    // shadow sampler therefore has unit 0 to itself, and the colour samplers point at 1 to 3 even
    // while no map is bound.
    glUniform1i(loc(meshProgram_, "uShadowMap"), 0);
    glUniform1i(loc(meshProgram_, "uBaseMap"), 1);
    glUniform1i(loc(meshProgram_, "uNormalMap"), 2);
    glUniform1i(loc(meshProgram_, "uEmissiveMap"), 3);
    setLights(settings, camera);
    // A float loses its fine steps as the time grows, so the clock is wrapped each hour before it
    // is narrowed: 3605 seconds is sent as 5.
    glUniform1f(loc(meshProgram_, "uTime"), static_cast<float>(std::fmod(gameTime_, 3600.0)));
    glm::vec3 eye = camera.object().position();
    glUniform3fv(loc(meshProgram_, "uEyePosition"), 1, glm::value_ptr(eye));
    drawBatches(drawList_, false);
    glDisable(GL_BLEND);
    const SunLight sun = sunLight();
    // Uniforms belong to one program, so the terrain is handed the camera, sun and fog as values.
    // The ambient fallback of 0.2 repeats the one in setLights; change both together, or ground
    // and objects will differ in brightness.
    drawCount_ += terrain_.draw(world, {view, projection, sun.direction, sun.color,
                                        settings ? settings->ambientLight : glm::vec4(0.2f),
                                        settings && settings->fog,
                                        settings ? settings->fogColor : glm::vec4(0.5f),
                                        settings ? settings->fogDensity : 0.0f});
    // Water over the ground below it, blended and not hiding what lies farther in it.
    glUseProgram(meshProgram_);
    // Program and texture are bound again in case the terrain changed them. The camera, light and
    // sampler uniforms set earlier are stored in meshProgram_ and need not be sent twice.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glDepthMask(GL_FALSE);
    drawBatches(drawList_, false, true);
    glDepthMask(GL_TRUE);
    // The sky last, behind everything: only the pixels nothing else covers pay for it. A scene
    // without a sky material shows the camera's background colour.
    if (settings && !settings->skybox.name.empty()) {
        glDepthFunc(GL_LEQUAL);
        drawSky(*settings, view, projection);
        // drawBatches relies on GL_LESS without setting it, so the test must be back before the
        // next camera.
        glDepthFunc(GL_LESS);
    }
    // Particles over everything behind them, sky included.
    particles_.draw(world, view, projection);
    glBindVertexArray(0);
    // Left off for whatever comes next; the shadow and camera passes each switch the depth test on
    // for themselves.
    glDisable(GL_DEPTH_TEST);
}

}  // namespace wg
