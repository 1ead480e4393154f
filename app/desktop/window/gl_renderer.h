#pragma once
// The forward renderer. Each frame it brings its render world in line with the game's world
// (app/desktop/view/render_world.h), then for every live camera in depth order
// (app/desktop/view/camera_list.h), into its viewport: the sun's shadow map fitted to that view;
// the visible instances in batches, one instanced call per mesh and material look, lit by the sun
// (with filtered shadows), the sky's ambient and up to kMaxLocalLights point and spot lights, and
// fogged as the scene's settings say; then the sky where nothing was drawn. Needs a current
// OpenGL 3.3 core context.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/view/model_library.h"
#include "app/desktop/view/render_world.h"
#include "app/desktop/window/model_meshes.h"
#include "app/desktop/window/particle_pass.h"
#include "app/desktop/window/terrain_pass.h"

namespace wg {

class World;
class Camera;
struct RenderSettings;

class GlRenderer {
  public:
    static constexpr int kMaxLocalLights = 8;
    static constexpr int kShadowMapSize = 1024;
    static constexpr int kMaxJoints = 64;  // joints of one skin the shader takes

    // Models named by renderers are read below assetsDir/models, once for the renderer's life.
    explicit GlRenderer(const std::string& assetsDir = "assets");
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the world into the current framebuffer of the given pixel size.
    void draw(World& world, glm::ivec2 framebuffer);
    // Instanced draw calls of the last frame (shadow pass included) and instances drawn in view.
    int lastDrawCount() const { return drawCount_; }
    int lastInstanceCount() const { return instanceCount_; }

  private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    void drawCamera(const World& world, const Camera& camera, glm::ivec4 viewport);
    void drawSky(const RenderSettings& settings, const glm::mat4& view, const glm::mat4& projection);
    // Returns the light's view-projection, or nothing drawn (and false) without a sun or shadows.
    bool drawShadowMap(const RenderSettings* settings, const Camera& camera, const glm::mat4& view,
                       float aspect, glm::mat4& lightViewProjection);
    struct SunLight {
        glm::vec3 direction;  // normalised, towards where the light goes
        glm::vec4 color;
    };
    SunLight sunLight() const;
    void setLights(const RenderSettings* settings, const Camera& camera);
    // The shadow pass draws every batch; the main one all but the water, the water pass only it.
    void drawBatches(const DrawList& list, bool shadowPass, bool waterPass = false);
    // Binds a model part's mesh, material and joints; false when it cannot be drawn.
    bool useModelPart(const DrawBatch& batch, unsigned program, bool shadowPass, bool& culling);
    void reportOnce(const std::string& line);

    unsigned meshProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    unsigned instanceBuffer_ = 0, shadowFbo_ = 0, shadowMap_ = 0;
    std::array<std::array<Mesh, 5>, 2> meshes_{};  // fine, coarse
    int drawCount_ = 0, instanceCount_ = 0;
    ModelLibrary models_;
    std::unique_ptr<ModelMeshes> modelMeshes_;
    World* world_ = nullptr;  // the world of the frame being drawn, for its log
    double gameTime_ = 0;     // its game time, which moves the water's ripples
    RenderWorld renderWorld_;
    DrawList drawList_, shadowList_;
    std::vector<const RenderInstance*> visible_;
    ParticlePass particles_;
    TerrainPass terrain_;
};

}  // namespace wg
