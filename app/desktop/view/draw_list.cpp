#include "app/desktop/view/draw_list.h"

#include <algorithm>
#include <tuple>

namespace wg {

namespace {

// A primitive is drawn in its renderer's material; a model part in its model's material, as the
// render world resolved it (overrides applied) into the instance.
bool seeThrough(const RenderInstance& i) {
    return i.modelMesh >= 0 ? i.seeThrough : i.material->color.a < 0.999f;
}
glm::vec4 colorOf(const RenderInstance& i) {
    return i.modelMesh >= 0 ? i.color : i.material->color;
}
glm::vec4 emissionOf(const RenderInstance& i) {
    return i.modelMesh >= 0 ? i.emission : i.material->emissionColor;
}

bool checkered(const RenderInstance& i) {
    return i.modelMesh < 0 && !i.material->mainTexture.empty();
}

DrawList::Key batchKey(const RenderInstance& i, bool coarse) {
    if (i.modelMesh >= 0)
        return std::make_tuple(seeThrough(i), -1, i.modelMesh, i.pose, false, i.mirrored, false, 0.0f, 0.0f,
                               1.0f, 1.0f);
    const Material& m = *i.material;
    return std::make_tuple(seeThrough(i), static_cast<int>(i.primitive), -1, -1, coarse, i.mirrored,
                           checkered(i), m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x,
                           m.mainTextureScale.y);
}

}  // namespace

void DrawList::build(const std::vector<const RenderInstance*>& visible, const glm::vec3& eye,
                     float coarseBelow) {
    batches.clear();
    instances.clear();
    sorted_.clear();
    for (const RenderInstance* i : visible) {
        glm::vec3 d = i->centre - eye;
        // See-through instances blend over what is behind them: farthest first.
        float d2 = glm::dot(d, d);
        bool coarse = i->modelMesh < 0 && i->radius * i->radius < coarseBelow * coarseBelow * d2;
        sorted_.push_back({batchKey(*i, coarse), seeThrough(*i) ? -d2 : d2, i, coarse});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    for (size_t n = 0; n < sorted_.size(); ++n) {
        const RenderInstance* i = sorted_[n].instance;
        const Material& m = *i->material;
        bool coarse = sorted_[n].coarse;
        if (n == 0 || sorted_[n - 1].key != sorted_[n].key) {
            DrawBatch b;
            b.primitive = i->primitive;
            b.modelMesh = i->modelMesh;
            b.pose = i->pose;
            b.textured = checkered(*i);
            b.seeThrough = seeThrough(*i);
            b.coarse = coarse;
            b.mirrored = i->mirrored;
            if (i->modelMesh < 0) {
                b.textureOffset = m.mainTextureOffset;
                b.textureScale = m.mainTextureScale;
            }
            b.first = static_cast<int>(instances.size());
            batches.push_back(b);
        }
        ++batches.back().count;
        instances.push_back(
            {i->model, i->normalMatrix[0], i->normalMatrix[1], i->normalMatrix[2], colorOf(*i), emissionOf(*i)});
    }
}

}  // namespace wg
