#pragma once
// CombatPass: draws the fighting over the 3D picture from the world's CombatFeedback, seen through
// the main camera: a tracer along every shot (pale gold for the ranger's, orange-red for the
// enemies' bullets and arrows), a muzzle flash where a shot leaves, impact marks (dust on the ground
// and walls, red on bodies), and on the HUD the crosshair while the ranger is armed, the hit marker
// on it when his shot lands, a red flash at the window's edges and an arrow towards the shooter when
// he is hit, a "!" over every enemy that has him in its sights, and an animal's distress (a pulsing
// ring and its draining health) while it is set upon or runs for its life. It remembers the window
// rects it drew last, so that a screenshot can name them.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace wg {

class World;

struct CombatRegion {
    std::string name;  // "tracer", "impact", "muzzle", "crosshair", "hitmarker", "hurtflash", "hurtarrow",
                       // "alert", "distress"
    glm::vec4 rect;    // window pixels: x, y from the top left, width, height
    glm::ivec3 colour;
};

class CombatPass {
  public:
    static constexpr glm::ivec3 kRangerTracer{255, 226, 130};
    static constexpr glm::ivec3 kEnemyTracer{255, 92, 40};
    static constexpr glm::ivec3 kHurtRed{220, 20, 20};
    static constexpr glm::ivec3 kHitMarker{255, 255, 255};
    static constexpr glm::ivec3 kAlert{255, 200, 40};
    static constexpr glm::ivec3 kDistress{235, 50, 50};
    static constexpr glm::ivec3 kMuzzle{255, 246, 210};
    static constexpr glm::ivec3 kDustMark{214, 196, 160};
    static constexpr glm::ivec3 kBodyMark{200, 24, 24};

    // Between ImGui::NewFrame and ImGui::Render, before the scene's UI.
    void draw(World& world, glm::vec2 windowSize);
    const std::vector<CombatRegion>& regions() const { return regions_; }
    // Writes "NAME R G B x y w h" per region drawn last (and per one of `more`, from other passes),
    // in framebuffer pixels; returns an error text, empty when it could.
    std::string writeRegions(const std::string& file, glm::vec2 toPixels,
                             const std::vector<CombatRegion>& more = {}) const;

  private:
    static constexpr double kDistressHold = 1.0;  // seconds an animal shows distress after its last loss

    struct AnimalWatch {
        float health = 1e9f;
        double lastDrop = -1e9;
    };
    void note(const char* name, glm::vec2 a, glm::vec2 b, glm::ivec3 colour, float pad);
    std::vector<CombatRegion> regions_;
    std::map<const void*, AnimalWatch> animals_;  // by animal, in the scene named animalScene_
    std::string animalScene_;
};

}  // namespace wg
