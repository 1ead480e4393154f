// Draws the live particles of the world's systems as instanced quads in one pass. draw() lets
// appendParticleInstances() gather each system's visible particles into one shared array, notes
// each system's range as a batch, sorts the batches by depth, uploads the array once and issues
// one draw call per batch. The vertex shader turns and sizes the quad, and the fragment shader
// tints and fogs it. The gathering step makes no GL calls.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/particle_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "app/desktop/window/gl_program.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_settings.h"
#include "tools/art/particles_atlas.h"
#include "app/desktop/window/gl_texture.h"

namespace wg {

namespace {

// 3 for the centre, 1 size, 4 colour, 4 frame and 1 rotation make 13 floats, or 52 bytes. The
// offsets 0, 4, 8 and 12 in draw() depend on this order.
constexpr int kFloatsPerParticle = 13;
static_assert(sizeof(ParticleInstance) == kFloatsPerParticle * sizeof(float), "instances are uploaded as they are");

// The quad is turned and sized in view space, so it always faces the camera.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iFrame;
layout(location = 4) in float iRotation;
uniform mat4 uView, uProjection;
out vec2 vUv; out vec4 vColor; out vec3 vEye;
void main() {
    float c = cos(iRotation), s = sin(iRotation);
    vec2 turned = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec4 eye = uView * vec4(iCenterSize.xyz, 1.0);
    eye.xy += turned * iCenterSize.w;
    vUv = mix(iFrame.xy, iFrame.zw, aCorner + 0.5);
    vColor = iColor;
    vEye = eye.xyz;
    gl_Position = uProjection * eye;
})";

// Nearly transparent pixels are dropped before the fog is computed. The fog factor falls with the
// square of density times distance: density 0.1 at distance 10 gives exp(-1), so about 37 percent
// of the particle's own colour remains.
const char* kFragment = R"(#version 330 core
in vec2 vUv; in vec4 vColor; in vec3 vEye;
uniform sampler2D uAtlas;
uniform int uFog, uAdditive;
uniform vec4 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 c = texture(uAtlas, vUv) * vColor;
    if (c.a < 0.004) discard;
    if (uFog == 1) {
        float f = clamp(exp(-pow(uFogDensity * length(vEye), 2.0)), 0.0, 1.0);
        // Light added through fog fades with it; a see-through particle takes the fog's colour.
        c.rgb = uAdditive == 1 ? c.rgb * f : mix(uFogColor.rgb, c.rgb, f);
    }
    fragColor = c;
})";

// The atlas frame's texture corners as (left, bottom, right, top): the image's rows run from the
// top, the quad's corners from the bottom.
glm::vec4 frameCorners(int frame) {
    constexpr int frames = ParticleAtlas::kColumns * ParticleAtlas::kRows;
    // C++'s remainder keeps the sign of a negative frame, hence the second step: with 8 frames, -1
    // becomes 7 and 9 becomes 1.
    frame = ((frame % frames) + frames) % frames;
    float w = 1.0f / ParticleAtlas::kColumns, h = 1.0f / ParticleAtlas::kRows;
    // Frames count along the rows: with 4 columns and 2 rows, frame 5 is column 1 of row 1, so u
    // is 0.25, v is 0.5 and the result is (0.25, 1, 0.5, 0.5).
    float u = (frame % ParticleAtlas::kColumns) * w, v = (frame / ParticleAtlas::kColumns) * h;
    return {u, v + h, u + w, v};
}

}  // namespace

ParticlePass::ParticlePass() {
    program_ = linkProgram(kVertex, kFragment, "particle");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Two triangles forming a square of side 1 around the origin, so a particle's size is the full
    // width of its quad and it turns about its centre.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &cornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instanceVbo_);
    // The instance attributes advance once per quad. Their pointers wait until draw(), since they
    // differ from batch to batch.
    for (unsigned a = 1; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    ParticleAtlas atlas = buildParticleAtlas();
    atlas_ = uploadRgbaTexture(ParticleAtlas::kWidth, ParticleAtlas::kHeight, atlas.rgba.data(), TextureWrap::ClampToEdge);
}

ParticlePass::~ParticlePass() {
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

size_t appendParticleInstances(const ParticleSystem& system, const glm::mat4& view,
                               std::vector<ParticleInstance>& out,
                               std::vector<std::pair<float, unsigned>>& scratch) {
    auto particles = system.particles();
    // A local system's place is read once, not once a particle (it walks the object's parents).
    const bool local = system.space == ParticleSpace::Local;
    const glm::vec3 origin = local ? system.object().position() : glm::vec3(0.0f);
    const glm::quat turn = local ? system.object().rotation() : glm::quat(1, 0, 0, 0);
    auto place = [&](const Particle& p) { return local ? origin + turn * p.position : p.position; };
    // Each entry pairs a depth with the particle's index, so sorting moves small pairs and leaves
    // the system's own particles in place.
    scratch.clear();
    for (unsigned i = 0; i < particles.size(); ++i) {
        float depth = (view * glm::vec4(place(particles[i]), 1.0f)).z;
        // A depth of exactly 0 is left out too.
        if (depth > 0) scratch.emplace_back(depth, i);  // behind the camera: not drawn
    }
    if (system.blend == ParticleBlend::Alpha)
        std::sort(scratch.begin(), scratch.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto [depth, i] : scratch) {
        const Particle& p = particles[i];
        out.push_back({place(p), system.sizeAt(p), system.colorAt(p), frameCorners(system.frameAt(p)),
                       p.rotation});
    }
    return scratch.size();
}

void ParticlePass::draw(const World& world, const glm::mat4& view, const glm::mat4& projection) {
    // Reset before the early returns, so that a frame without particles reports 0 and not the
    // previous count.
    drawn_ = 0;
    const ParticleRunner* runner = world.service<ParticleRunner>();
    if (!runner) return;
    instances_.clear();
    batches_.clear();
    for (const auto& ref : runner->systems()) {
        const ParticleSystem* system = ref.get();
        if (!system || !system->isActiveAndEnabled() || system->liveCount() == 0) continue;
        // An emitter behind the camera can still have particles in front of it. Its depth is then
        // negative, which sorts its batch after those of emitters ahead.
        float depth = (view * glm::vec4(system->object().position(), 1.0f)).z;
        // The batch's first index is the array's size before its particles are appended: systems
        // with 10 and 5 visible particles get ranges starting at 0 and 10. Sorting the batches
        // later leaves the instances where they are, so these ranges stay valid.
        Batch batch{system, depth, instances_.size()};
        batch.count = appendParticleInstances(*system, view, instances_, order_);
        if (batch.count > 0) batches_.push_back(batch);
    }
    if (batches_.empty()) return;
    // Farther systems first, so that nearer see-through ones lie over them.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return a.depth > b.depth; });

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instances_.size() * sizeof(ParticleInstance);
    // Growing at least doubles the storage, so a slowly rising count does not reallocate every
    // frame: at 1040 bytes (20 particles), a need for 1092 allocates 2080. The buffer never
    // shrinks.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(glGetUniformLocation(program_, "uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    const RenderSettings* settings = world.service<RenderSettings>();
    // Without render settings the fog is off, and the shader then does not read the fog colour or
    // density left unset below.
    glUniform1i(glGetUniformLocation(program_, "uFog"), settings && settings->fog ? 1 : 0);
    if (settings) {
        glUniform4fv(glGetUniformLocation(program_, "uFogColor"), 1, glm::value_ptr(settings->fogColor));
        glUniform1f(glGetUniformLocation(program_, "uFogDensity"), settings->fogDensity);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);
    int additive = glGetUniformLocation(program_, "uAdditive");

    glEnable(GL_DEPTH_TEST);
    // Particles are still tested against the depth of what was drawn before, but do not write
    // their own, so a quad's see-through parts cannot hide the particles drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    for (const Batch& batch : batches_) {
        bool add = batch.system->blend == ParticleBlend::Additive;
        // Both modes scale the particle by its alpha. Additive keeps the whole background under
        // it, while alpha blending reduces the background by the same share.
        glBlendFunc(GL_SRC_ALPHA, add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(additive, add ? 1 : 0);
        // OpenGL 3.3 has no draw call that takes a first instance, so the pointers are moved to
        // the batch's start instead. For first = 10 the centre starts at byte 520 and the colour
        // at 536. The instance buffer must still be bound here.
        auto at = [&](int offset) {
            return reinterpret_cast<const void*>(batch.first * sizeof(ParticleInstance) + offset * sizeof(float));
        };
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(0));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(4));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(12));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.count));
        drawn_ += static_cast<int>(batch.count);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // Depth writes must come back on: while they are off, later meshes leave no depth and even
    // glClear does not clear the depth buffer.
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace wg
