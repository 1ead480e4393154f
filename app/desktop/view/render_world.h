#pragma once
// The renderer's own world: render instances for the active mesh renderers (one for a primitive,
// one per part of a model), with the matrices, colours and bounds they are drawn with; the poses
// of the animated models; and the active lights. Instances come and go with the world's
// RenderRegistry (a renderer activating, deactivating or being destroyed); each frame they follow
// their object's transform, material and animation state. The frame draws from these flat lists
// and never searches the game's object tree. Kept apart from OpenGL so it can be measured and
// tested alone.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/view/frustum.h"
#include "app/desktop/view/model_library.h"
#include "engine/model/clip_blender.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain_dressing.h"

namespace wg {

class World;
class Light;
class Terrain;
class HeightField;

struct RenderInstance {
    const MeshRenderer* source = nullptr;  // null for a terrain's dressing
    Primitive primitive = Primitive::Box;
    int modelMesh = -1;  // a model part (ModelLibrary::part) when the renderer names a model; -1: the primitive
    int pose = -1;       // a skinned part: its model's pose (RenderWorld::jointMatrices)
    int texture = -1;    // a model part's base image from an override (ModelLibrary::textureSlot)
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // the inverse transpose: normals stay upright under uneven scale
    glm::vec3 centre{0.0f};        // bounding sphere in the world
    float radius = 0;
    const Material* material = nullptr;  // the renderer's own
    // A model part's look as drawn: its model material's, overridden by the renderer's (a primitive
    // is drawn in `material`).
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool seeThrough = false;  // drawn blended, after the solid ones
    bool water = false;       // a primitive drawn as a water surface (isWaterMaterial), after the ground
    bool castShadows = true;
    bool mirrored = false;  // scaled negatively along one or three axes: its triangles wind the other way
};

// An animated model's playback and the matrices it gives.
struct ModelPose {
    const MeshRenderer* source = nullptr;
    int asset = -1;
    ClipBlender blender;
    Pose local;
    std::vector<glm::mat4> globals;                  // per node, in the model's space
    std::vector<std::vector<glm::mat4>> jointsBySkin;  // per skin, per joint
};

class RenderWorld {
  public:
    // Models are drawn only with a library; without one every renderer draws its primitive.
    void setModels(ModelLibrary* models) { models_ = models; }
    ModelLibrary* models() const { return models_; }

    // Brings the instances in line with the world: new renderers get instances, gone ones lose
    // theirs, moved ones get new matrices and bounds, animated models advance by the frame's game
    // time and are posed.
    void sync(World& world);

    const std::vector<RenderInstance>& instances() const { return instances_; }
    // The terrains' dressing: model parts stood on the ground, drawn and culled as the renderers' are.
    const std::vector<RenderInstance>& dressing() const { return dressing_; }
    const std::vector<const Light*>& lights() const { return lights_; }
    const std::vector<ModelPose>& poses() const { return poses_; }
    // The skinning matrices of a skinned part's model and skin (empty if none).
    const std::vector<glm::mat4>& jointMatrices(int pose, int skin) const;
    // The first enabled directional light, or null.
    const Light* sun() const;

    // The point and spot lights that can reach nearest the eye (by distance less range), at most
    // max of them, nearest first; lights of no range or strength are left out (out cleared first).
    void localLights(const glm::vec3& eye, int max, std::vector<const Light*>& out) const;

    // The instances whose bounds meet the frustum (cleared first).
    void visible(const Frustum& frustum, std::vector<const RenderInstance*>& out) const;

  private:
    // One renderer's instances: a range of instances_.
    struct Drawn {
        const MeshRenderer* source = nullptr;
        std::string modelName;
        Primitive primitive = Primitive::Box;
        int asset = -1;
        int pose = -1;
        int first = 0, count = 0;
        glm::mat4x3 world{0.0f};  // the object's matrix (its three rows) the instances were placed with
    };
    void rebuild(World& world);
    void addInstances(World& world, Drawn& drawn);
    bool stale(const Drawn& drawn) const;
    void animate(ModelPose& pose, float dt);
    void update(Drawn& drawn);
    // A terrain's dressing as it was last placed; placed again when any of this changes.
    struct Dressed {
        const Terrain* terrain = nullptr;
        std::vector<TerrainDressing> layers;
        std::shared_ptr<const HeightField> field;
        glm::mat4 world{1.0f};
    };
    void syncDressing(World& world);
    void placeDressing(World& world, Terrain& terrain, Dressed& dressed);

    std::vector<RenderInstance> instances_;
    std::vector<Drawn> drawn_;
    std::vector<ModelPose> poses_;
    std::vector<RenderInstance> dressing_;
    std::vector<Dressed> dressed_;
    std::vector<const Light*> lights_;
    ModelLibrary* models_ = nullptr;
    uint64_t generation_ = UINT64_MAX;
    const void* registry_ = nullptr;
};

// A primitive's material that reads as water: the built-in "Water" texture, or a material name
// with "water" in it, or "River" (letter case aside). Such surfaces are drawn with the water look
// (rippling, sky-tinted, slightly see-through) instead of a checker, and cast no shadow.
bool isWaterMaterial(const Material& material);

struct JointRotation;
// Sets the named nodes' local rotations of a pose (a name the model lacks is passed over): the
// game's joint overrides, over the clip's pose and before the matrices are made.
void applyJointOverrides(const Model& model, const std::vector<JointRotation>& rotations, Pose& pose);

// The radius of the sphere about the origin that holds the unit primitive.
float primitiveRadius(Primitive primitive);

}  // namespace wg
