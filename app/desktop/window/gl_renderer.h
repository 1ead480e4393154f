#pragma once
// The forward renderer: for every live camera in depth order (app/desktop/view/camera_list.h),
// into its viewport, the sky, then every active mesh renderer of the world in its material, lit by
// one directional light plus the ambient light, fogged as the scene's settings say. Needs a
// current OpenGL 3.3 core context.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "app/desktop/view/draw_list.h"
#include "app/desktop/window/particle_pass.h"
#include "app/desktop/window/terrain_pass.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

class World;
class Camera;

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the world into the current framebuffer of the given pixel size.
    void draw(const World& world, glm::ivec2 framebuffer);
    int lastDrawCount() const { return drawCount_; }

  private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    void drawCamera(const World& world, const Camera& camera, glm::ivec4 viewport);
    void drawSky(const World& world, const glm::mat4& view, const glm::mat4& projection);

    unsigned meshProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    std::array<Mesh, 5> meshes_{};
    int drawCount_ = 0;
    std::vector<DrawItem> items_;
    ParticlePass particles_;
    TerrainPass terrain_;
};

}  // namespace wg
