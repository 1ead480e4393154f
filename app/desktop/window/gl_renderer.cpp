#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/gl_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "app/desktop/view/camera_list.h"
#include "app/desktop/view/camera_math.h"
#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/primitive_mesh.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace wg {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uView, uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal; out vec2 vUv; out vec3 vEye;
void main() {
    vec4 eye = uView * uModel * vec4(aPosition, 1.0);
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    vEye = eye.xyz;
    gl_Position = uProjection * eye;
})";

// The texture offset scrolls a soft checker, so a scrolling material (water, belts) is seen moving.
// The fog distance is taken per pixel: a distance interpolated between the far corners of a big
// ground would fog its near part as much as its horizon.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal; in vec2 vUv; in vec3 vEye;
uniform vec4 uColor, uEmission, uAmbient, uLightColor, uFogColor;
uniform vec3 uLightDirection;
uniform vec2 uTexOffset, uTexScale;
uniform int uTextured, uFog;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 base = uColor.rgb;
    if (uTextured == 1) {
        vec2 uv = vUv * uTexScale + uTexOffset;
        float checker = mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0);
        base *= mix(0.85, 1.0, checker);
    }
    vec3 lit = base * (uAmbient.rgb + uLightColor.rgb * diffuse) + uEmission.rgb;
    if (uFog == 1) {
        float f = exp(-pow(uFogDensity * length(vEye), 2.0));
        lit = mix(uFogColor.rgb, lit, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(lit, uColor.a);
})";

// A full-screen triangle; each pixel's view ray picks a colour between the horizon and the zenith.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
})";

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

unsigned compile(GLenum type, const char* source) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

unsigned link(const char* vertex, const char* fragment) {
    unsigned p = glCreateProgram();
    unsigned v = compile(GL_VERTEX_SHADER, vertex), f = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("shader program does not link");
    return p;
}

int loc(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

}  // namespace

GlRenderer::GlRenderer() {
    meshProgram_ = link(kMeshVertex, kMeshFragment);
    skyProgram_ = link(kSkyVertex, kSkyFragment);
    glGenVertexArrays(1, &skyVao_);
    for (int i = 0; i < 5; ++i) {
        MeshData data = buildPrimitive(static_cast<Primitive>(i));
        Mesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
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
        m.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
}

void GlRenderer::drawSky(const World& world, const glm::mat4& view, const glm::mat4& projection) {
    const RenderSettings* settings = world.service<RenderSettings>();
    if (!settings) return;
    const Material& sky = settings->skybox;
    glm::mat4 skyView = skyViewMatrix(view, sky.getFloat("_Rotation"));
    glm::mat4 inverse = glm::inverse(projection * skyView);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(loc(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glm::vec4 ground = settings->fog ? settings->fogColor : glm::vec4(0.35f, 0.33f, 0.3f, 1);
    glUniform4fv(loc(skyProgram_, "uSkyColor"), 1, glm::value_ptr(sky.color));
    glUniform4fv(loc(skyProgram_, "uGroundColor"), 1, glm::value_ptr(ground));
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::draw(const World& world, glm::ivec2 framebuffer) {
    drawCount_ = 0;
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    std::vector<Camera*> cameras = camerasInDrawOrder(world);
    glClearColor(0.05f, 0.05f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return;  // a menu without a camera: the UI alone
    collectDrawItems(world, items_);
    glEnable(GL_SCISSOR_TEST);
    for (Camera* camera : cameras) {
        glm::ivec4 viewport = cameraViewport(*camera, framebuffer);
        if (viewport.z <= 0 || viewport.w <= 0) continue;
        drawCamera(world, *camera, viewport);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);  // the UI draws blended
}

// One camera: its viewport cleared to its background (or the sky), then every mesh.
void GlRenderer::drawCamera(const World& world, const Camera& camera, glm::ivec4 viewport) {
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glm::vec4 clear = camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float aspect = float(viewport.z) / float(viewport.w);
    glm::mat4 view = viewMatrix(camera.object());
    glm::mat4 projection = projectionMatrix(camera, aspect);
    const RenderSettings* settings = world.service<RenderSettings>();
    // A scene without a sky material shows the camera's background colour.
    glDisable(GL_BLEND);
    if (settings && !settings->skybox.name.empty()) drawSky(world, view, projection);

    glm::vec3 lightDirection(0.3f, -1.0f, 0.4f);
    glm::vec4 lightColor(0.8f);
    for (Light* l : world.findAllComponents<Light>())
        if (l->enabled() && l->lightType == LightType::Directional) {
            lightDirection = l->object().forward();
            lightColor = l->color * l->intensity;
            break;
        }
    lightDirection = glm::normalize(lightDirection);

    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bool blending = false;  // on only for see-through materials: software GL pays for it per pixel
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(loc(meshProgram_, "uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(loc(meshProgram_, "uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(loc(meshProgram_, "uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform4fv(loc(meshProgram_, "uLightColor"), 1, glm::value_ptr(lightColor));
    glm::vec4 ambient = settings ? settings->ambientLight : glm::vec4(0.2f);
    glUniform4fv(loc(meshProgram_, "uAmbient"), 1, glm::value_ptr(ambient));
    glUniform1i(loc(meshProgram_, "uFog"), settings && settings->fog ? 1 : 0);
    if (settings) {
        glUniform4fv(loc(meshProgram_, "uFogColor"), 1, glm::value_ptr(settings->fogColor));
        glUniform1f(loc(meshProgram_, "uFogDensity"), settings->fogDensity);
    }
    int model = loc(meshProgram_, "uModel"), normal = loc(meshProgram_, "uNormalMatrix");
    int color = loc(meshProgram_, "uColor"), emission = loc(meshProgram_, "uEmission");
    int textured = loc(meshProgram_, "uTextured"), offset = loc(meshProgram_, "uTexOffset");
    int scale = loc(meshProgram_, "uTexScale");
    for (const DrawItem& item : items_) {
        const Material& mat = *item.material;
        if (bool seeThrough = mat.color.a < 0.999f; seeThrough != blending) {
            blending = seeThrough;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
        glUniform4fv(color, 1, glm::value_ptr(mat.color));
        glUniform4fv(emission, 1, glm::value_ptr(mat.emissionColor));
        glUniform1i(textured, mat.mainTexture.empty() ? 0 : 1);
        glUniform2fv(offset, 1, glm::value_ptr(mat.mainTextureOffset));
        glUniform2fv(scale, 1, glm::value_ptr(mat.mainTextureScale));
        const Mesh& mesh = meshes_[static_cast<size_t>(item.primitive)];
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCount_;
    }
    if (blending) glDisable(GL_BLEND);
    drawCount_ += terrain_.draw(world, {view, projection, lightDirection, lightColor, ambient, settings && settings->fog,
                                        settings ? settings->fogColor : glm::vec4(0.5f),
                                        settings ? settings->fogDensity : 0.0f});
    particles_.draw(world, view, projection);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace wg
