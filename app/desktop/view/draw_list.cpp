#include "app/desktop/view/draw_list.h"

#include <algorithm>
#include <tuple>

namespace wg {

namespace {

bool seeThrough(const Material& m) {
    return m.color.a < 0.999f;
}

DrawList::Key batchKey(const RenderInstance& i, bool coarse) {
    const Material& m = *i.material;
    return std::make_tuple(seeThrough(m), static_cast<int>(i.primitive), i.modelMesh, coarse, i.mirrored,
                           !m.mainTexture.empty(), m.mainTextureOffset.x, m.mainTextureOffset.y,
                           m.mainTextureScale.x, m.mainTextureScale.y);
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
        bool coarse = i->radius * i->radius < coarseBelow * coarseBelow * d2;
        sorted_.push_back({batchKey(*i, coarse), seeThrough(*i->material) ? -d2 : d2, i, coarse});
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
            b.textured = !m.mainTexture.empty();
            b.seeThrough = seeThrough(m);
            b.coarse = coarse;
            b.mirrored = i->mirrored;
            b.textureOffset = m.mainTextureOffset;
            b.textureScale = m.mainTextureScale;
            b.first = static_cast<int>(instances.size());
            batches.push_back(b);
        }
        ++batches.back().count;
        instances.push_back(
            {i->model, i->normalMatrix[0], i->normalMatrix[1], i->normalMatrix[2], m.color, m.emissionColor});
    }
}

}  // namespace wg
