/*
 * Turns a model's name into an asset index, loading the model at first use and remembering both
 * successes and failures by name. A loaded model is posed at rest, and its mesh nodes are
 * flattened into the shared parts list with bounds measured in the object's space. Indices stay
 * good because assets and parts are appended and not removed.
 */
#include "app/desktop/view/model_library.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/model/model_path.h"
#include "engine/model/pose.h"

namespace wg {

glm::mat4 modelRootMatrix() {
    return glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
}

namespace {

struct Box {
    // Starts inside out, so the first point added sets both corners and a box with no points is
    // told by lo lying above hi.
    glm::vec3 lo{1e30f}, hi{-1e30f};
    bool empty() const { return lo.x > hi.x; }
    void add(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

// A sphere about the box's centre that holds the points of the box.
void sphereOf(const Box& box, glm::vec3& centre, float& radius) {
    if (box.empty()) {
        centre = glm::vec3(0);
        radius = 0;
        return;
    }
    centre = (box.lo + box.hi) * 0.5f;
    // Half the diagonal: a box 2 x 2 x 1 has a diagonal of 3, so its radius is 1.5.
    radius = glm::length(box.hi - box.lo) * 0.5f;
}

}  // namespace

int ModelLibrary::find(const std::string& name, const Report& report) {
    auto known = byName_.find(name);
    if (known != byName_.end()) return known->second;
    // A failed name gives -1 without another load or report until forgetFailures() clears it.
    if (failed_.count(name)) return -1;
    ModelPath where = resolveModelPath(assetsDir_, name);
    std::string error = where.error;
    std::shared_ptr<const Model> model;
    if (where.ok()) {
        ModelLoad load = cache_.get(where.path, where.label);
        error = load.error;
        model = load.model;
    }
    if (!model) {
        failed_[name] = true;
        if (report) report("model: " + error + "; its renderer draws its primitive instead");
        return -1;
    }
    int index = add(std::move(model));
    byName_[name] = index;
    return index;
}

int ModelLibrary::add(std::shared_ptr<const Model> model) {
    ModelAsset asset;
    asset.model = model;
    // Taken before the loop appends: an asset's parts lie in one unbroken run from here, which
    // firstPart and partCount describe.
    asset.firstPart = static_cast<int>(parts_.size());
    int index = static_cast<int>(assets_.size());
    Pose rest;
    restPose(*model, rest);
    std::vector<glm::mat4> globals;
    globalMatrices(*model, rest, globals);
    const glm::mat4 root = modelRootMatrix();
    Box whole;
    for (int n : model->nodeOrder) {
        const ModelNode& node = model->nodes[static_cast<size_t>(n)];
        if (node.mesh < 0) continue;
        const ModelMesh& mesh = model->meshes[static_cast<size_t>(node.mesh)];
        // A skinned mesh's vertices are placed by its joints alone; at rest, each vertex's joints
        // carry it from its bind place, which is where the file stores it.
        glm::mat4 place = node.skin >= 0 ? root : root * globals[static_cast<size_t>(n)];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const ModelPrimitive& prim = mesh.primitives[p];
            // A primitive with nothing to draw makes no part, so partCount can be less than the
            // number of primitives. The part therefore records p, its place in the mesh.
            if (prim.positions.empty() || prim.indices.empty()) continue;
            ModelPart part;
            part.asset = index;
            part.node = n;
            part.mesh = node.mesh;
            part.primitive = static_cast<int>(p);
            part.material = prim.material;
            part.skin = node.skin;
            part.restMatrix = place;
            Box box;
            // Each vertex is carried into the object's space before it is measured, which fits
            // closer than turning a finished box would.
            for (const glm::vec3& v : prim.positions) box.add(glm::vec3(place * glm::vec4(v, 1.0f)));
            whole.add(box.lo);
            whole.add(box.hi);
            sphereOf(box, part.centre, part.radius);
            if (node.skin >= 0) asset.skinned = true;
            parts_.push_back(part);
        }
    }
    asset.partCount = static_cast<int>(parts_.size()) - asset.firstPart;
    sphereOf(whole, asset.centre, asset.radius);
    assets_.push_back(std::move(asset));
    return index;
}

}  // namespace wg
