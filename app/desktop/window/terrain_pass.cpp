// Draws the active terrains with one shared shader program, keeping a set of GL buffers for each
// terrain between frames. draw walks the registry's list, uploads a terrain's mesh when its height
// field is new or replaced, asks its TerrainLod for index ranges and draws them in one call.
// Buffers of terrains that the walk did not reach are released at the end. A current GL context is
// needed throughout, in the destructor as well. The define has to come before the GL headers, or
// glext.h does not declare the functions called here.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/terrain_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/desktop/view/frustum.h"
#include "app/desktop/window/gl_program.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/terrain/terrain.h"

namespace wg {
namespace {

// Passes on both local and world values: the fragment shader takes height and slope from the local
// ones, so they follow the terrain's own up, and noise and light from the world ones. Turning the
// normal by mat3(uModel) is enough because draw builds the model matrix without scale. The
// eye-space position gives the distance for the fog.
const char* kTerrainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uView, uProjection;
out vec3 vLocal; out vec3 vLocalNormal; out vec3 vNormal; out vec3 vWorld; out vec3 vEye;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    vNormal = mat3(uModel) * aNormal;
    vWorld = world.xyz;
    vEye = eye.xyz;
    gl_Position = uProjection * eye;
})";

// Weights from the slope (degrees, from the terrain's own up) and the height above the terrain's
// object; the detail pattern is value noise in world metres, so it stays put as the camera moves.
const char* kTerrainFragment = R"(#version 330 core
in vec3 vLocal; in vec3 vLocalNormal; in vec3 vNormal; in vec3 vWorld; in vec3 vEye;
uniform vec4 uAmbient, uLightColor, uFogColor;
uniform vec3 uLightDirection;
uniform int uFog;
uniform float uFogDensity, uSandHeight, uDirtSlope, uRockSlope;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 ln = normalize(vLocalNormal);
    float slope = degrees(acos(clamp(ln.y, -1.0, 1.0)));
    float broad = noise(vWorld.xz * 0.15), fine = noise(vWorld.xz * 1.7), grain = noise(vWorld.xz * 7.0);
    float rock = smoothstep(uRockSlope - 3.0, uRockSlope + 3.0, slope + (broad - 0.5) * 6.0);
    float dirt = smoothstep(uDirtSlope - 3.0, uDirtSlope + 3.0, slope + (fine - 0.5) * 5.0) * (1.0 - rock);
    float sand = (1.0 - smoothstep(uSandHeight - 0.25, uSandHeight + 0.25, vLocal.y + (fine - 0.5) * 0.3))
                 * (1.0 - rock);
    dirt *= 1.0 - sand;
    float grass = max(0.0, 1.0 - rock - dirt - sand);
    vec3 grassColour = mix(vec3(0.24, 0.42, 0.14), vec3(0.36, 0.52, 0.20), broad) * mix(0.85, 1.1, fine);
    vec3 dirtColour = vec3(0.42, 0.31, 0.20) * mix(0.8, 1.1, grain);
    vec3 rockColour = vec3(0.48, 0.47, 0.45) * mix(0.75, 1.1, noise(vec2(vWorld.y * 3.0, fine * 4.0)))
                      * mix(0.9, 1.05, grain);
    vec3 sandColour = vec3(0.80, 0.72, 0.52) * mix(0.92, 1.05, grain);
    vec3 base = grass * grassColour + dirt * dirtColour + rock * rockColour + sand * sandColour;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base * (uAmbient.rgb + uLightColor.rgb * diffuse);
    if (uFog == 1) {
        float f = exp(-pow(uFogDensity * length(vEye), 2.0));
        lit = mix(uFogColor.rgb, lit, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(lit, 1.0);
})";

}  // namespace

TerrainPass::~TerrainPass() {
    for (auto& [terrain, gpu] : fields_) release(gpu);
    if (program_) glDeleteProgram(program_);
}

// Frees the GL objects only; the height field and the lod stay in the entry. The names go back to
// 0, which draw reads as nothing uploaded, and GL ignores a delete of name 0.
void TerrainPass::release(GpuField& gpu) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    glDeleteVertexArrays(1, &gpu.vao);
    gpu.vao = gpu.vbo = gpu.ebo = 0;
}

// Expects gpu.field to be set and any older buffers to be released already, since the new names
// overwrite the old ones.
void TerrainPass::upload(GpuField& gpu) {
    gpu.lod = std::make_unique<TerrainLod>(*gpu.field);
    const std::vector<float>& vertices = gpu.lod->vertices();
    const std::vector<std::uint32_t>& indices = gpu.lod->indices();
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ebo);
    // The vertex array remembers this binding, so draw only has to bind the vertex array to get
    // the indices too.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex is six floats, position then normal: 24 bytes from one to the next, with the
    // normal 12 bytes in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

// Returns how many terrains were enabled and had a height field, including those with no range to
// draw; triangles_ counts what was really sent.
int TerrainPass::draw(const World& world, const TerrainLighting& l) {
    // Cleared here and set again in the walk below, so an entry still unmarked at the end is one
    // no longer in use.
    for (auto& [terrain, gpu] : fields_) gpu.seen = false;
    int drawn = 0;
    triangles_ = 0;
    const Frustum frustum = Frustum::fromViewProjection(l.projection * l.view);
    // The last column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 eye = glm::vec3(glm::inverse(l.view)[3]);
    // The terrains listed as active in the render registry: the tree is not searched each frame.
    static const std::vector<Terrain*> none;
    const RenderRegistry* registry = world.service<RenderRegistry>();
    for (Terrain* terrain : registry ? registry->terrains() : none) {
        if (!terrain->enabled()) continue;
        std::shared_ptr<const HeightField> field = terrain->heightField();
        if (!field) continue;
        // Linked on first need, so a world without terrain never builds the program.
        if (!program_) program_ = linkProgram(kTerrainVertex, kTerrainFragment, "terrain");
        GpuField& gpu = fields_[terrain];
        gpu.seen = true;
        // Compares pointers, not heights: a terrain has to hand out a new field object for its
        // mesh to be rebuilt. A fresh entry holds no field, so it uploads here too. Keeping the
        // shared pointer also keeps the old field alive, so a new one cannot turn up at the same
        // address and pass for it.
        if (gpu.field != field) {
            if (gpu.vao) release(gpu);
            gpu.field = field;
            upload(gpu);
        }
        // The camera, light and fog are the same for the whole call, so they are set once, with
        // the first terrain; the program keeps them for the others.
        if (drawn++ == 0) {
            glUseProgram(program_);
            glUniformMatrix4fv(glGetUniformLocation(program_, "uView"), 1, GL_FALSE, glm::value_ptr(l.view));
            glUniformMatrix4fv(glGetUniformLocation(program_, "uProjection"), 1, GL_FALSE,
                               glm::value_ptr(l.projection));
            glUniform3fv(glGetUniformLocation(program_, "uLightDirection"), 1,
                         glm::value_ptr(l.lightDirection));
            glUniform4fv(glGetUniformLocation(program_, "uLightColor"), 1, glm::value_ptr(l.lightColor));
            glUniform4fv(glGetUniformLocation(program_, "uAmbient"), 1, glm::value_ptr(l.ambient));
            glUniform1i(glGetUniformLocation(program_, "uFog"), l.fog ? 1 : 0);
            glUniform4fv(glGetUniformLocation(program_, "uFogColor"), 1, glm::value_ptr(l.fogColor));
            glUniform1f(glGetUniformLocation(program_, "uFogDensity"), l.fogDensity);
        }
        const SceneObject& obj = terrain->object();
        // Position and rotation only: a terrain's size comes from its fields, not its scale.
        const glm::mat4 model =
            glm::translate(glm::mat4(1.0f), obj.position()) * glm::mat4_cast(obj.rotation());
        glUniformMatrix4fv(glGetUniformLocation(program_, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform1f(glGetUniformLocation(program_, "uSandHeight"), terrain->sandHeight);
        glUniform1f(glGetUniformLocation(program_, "uDirtSlope"), terrain->dirtSlope);
        glUniform1f(glGetUniformLocation(program_, "uRockSlope"), terrain->rockSlope);
        // ranges_, counts_ and offsets_ are members used again for each terrain, which saves
        // allocating them anew.
        gpu.lod->select(frustum, model, eye, ranges_);
        // The terrain is already marked as seen, so its buffers are kept for when it comes back
        // into view.
        if (ranges_.empty()) continue;
        counts_.clear();
        offsets_.clear();
        for (const TerrainLod::Range& r : ranges_) {
            counts_.push_back(r.count);
            // With an index buffer bound, GL reads these pointers as byte offsets into it: a range
            // starting at index 300 becomes 1200, at four bytes an index.
            offsets_.push_back(reinterpret_cast<const void*>(static_cast<size_t>(r.first) * sizeof(std::uint32_t)));
            triangles_ += r.count / 3;
        }
        glBindVertexArray(gpu.vao);
        glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(),
                            static_cast<GLsizei>(counts_.size()));
    }
    glBindVertexArray(0);
    for (auto it = fields_.begin(); it != fields_.end();) {
        if (it->second.seen) {
            ++it;
        } else {
            // The GL names must be freed before the entry that holds them is erased. The terrain
            // pointer is only a key here and is not followed, so the terrain itself may already be
            // gone. One that was merely disabled is uploaded again when it returns.
            release(it->second);
            it = fields_.erase(it);
        }
    }
    return drawn;
}

}  // namespace wg
