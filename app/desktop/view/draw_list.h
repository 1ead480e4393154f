#pragma once
// The renderer's work on the CPU between culling and OpenGL: the visible instances sorted into
// batches, one per mesh and material look, each drawn with one instanced call. Per-instance data
// (matrices, colours) is packed in one array in batch order, ready to upload. Kept apart from
// OpenGL so that it can be measured and tested alone.
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "app/desktop/view/render_world.h"

namespace wg {

// One instance as the GPU reads it.
struct InstanceData {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;  // the normal matrix's columns
    glm::vec4 color;
    glm::vec4 emission;
};

// Instances that share a mesh and everything of their material that is not per instance.
struct DrawBatch {
    Primitive primitive = Primitive::Box;
    int modelMesh = -1;  // a model part; its material is the part's
    int pose = -1;       // a skinned part's pose: each skinned model is a batch of its own
    int texture = -1;    // a model part's base image from an override; -1: its own
    bool textured = false;
    bool seeThrough = false;  // drawn blended, after the solid batches
    bool water = false;       // a water surface: drawn last, after the ground, with the water look
    bool coarse = false;      // the primitive's coarse mesh (small on screen, or the shadow map)
    bool mirrored = false;    // its instances are mirrored: their front faces wind the other way
    glm::vec2 textureOffset{0.0f}, textureScale{1.0f};
    int first = 0, count = 0;  // a range of the packed instance data
};

struct DrawList {
    // What a batch shares, in drawing order: solid, see-through, water (0, 1, 2), then mesh and
    // material look.
    using Key = std::tuple<int, int, int, int, int, bool, bool, bool, float, float, float, float>;
    std::vector<DrawBatch> batches;  // solid batches first, then see-through ones, then water
    std::vector<InstanceData> instances;

    // Refills the list from the visible instances (memory kept from frame to frame). Within a
    // batch, solid instances nearest the eye come first, so hidden pixels are rejected before
    // shading; see-through ones farthest first, so they blend over what is behind them.
    // An instance whose bounds' radius is below coarseBelow times its distance from the eye takes
    // its coarse mesh.
    void build(const std::vector<const RenderInstance*>& visible, const glm::vec3& eye = glm::vec3(0),
               float coarseBelow = kCoarseBelow);
    static constexpr float kCoarseBelow = 0.03f;  // about 20 pixels across in a 720p view

  private:
    // Instances are sorted by their batch's rank among the frame's few distinct keys, not by the
    // keys themselves: comparing two whole keys for every pair a sort looks at cost most of a
    // frame of thousands of instances.
    struct Entry {
        std::pair<const Key, int>* key;  // the frame's key, with its rank once all are known
        int rank;
        float distance;
        const RenderInstance* instance;
        bool coarse;
    };
    std::vector<Entry> sorted_;
    std::map<Key, int> keys_;
};

}  // namespace wg
