#include "app/desktop/view/draw_list.h"

#include <algorithm>
#include <tuple>

namespace wg {

namespace {

bool seeThrough(const Material& m) {
    return m.color.a < 0.999f;
}

auto batchKey(const RenderInstance& i) {
    const Material& m = *i.material;
    return std::make_tuple(seeThrough(m), static_cast<int>(i.primitive), i.modelMesh, !m.mainTexture.empty(),
                           m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x,
                           m.mainTextureScale.y);
}

}  // namespace

void DrawList::build(const std::vector<const RenderInstance*>& visible) {
    batches.clear();
    instances.clear();
    sorted_.assign(visible.begin(), visible.end());
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const RenderInstance* a, const RenderInstance* b) { return batchKey(*a) < batchKey(*b); });
    for (const RenderInstance* i : sorted_) {
        const Material& m = *i->material;
        if (batches.empty() || batchKey(*sorted_[instances.size() - 1]) != batchKey(*i)) {
            DrawBatch b;
            b.primitive = i->primitive;
            b.modelMesh = i->modelMesh;
            b.textured = !m.mainTexture.empty();
            b.seeThrough = seeThrough(m);
            b.textureOffset = m.mainTextureOffset;
            b.textureScale = m.mainTextureScale;
            b.first = static_cast<int>(instances.size());
            batches.push_back(b);
        }
        ++batches.back().count;
        instances.push_back({i->model, i->normalMatrix[0], i->normalMatrix[1], i->normalMatrix[2], m.color,
                             m.emissionColor});
    }
}

}  // namespace wg
