/*
 * Turns the visible instances into batches and a packed array in the same order. A first pass
 * gives each instance a key for what its batch shares, a second replaces keys by their rank, and
 * after sorting, a batch starts wherever the rank changes. The batch's first and count then index
 * the packed array.
 */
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
    return i.modelMesh < 0 && !i.water && !i.material->mainTexture.empty();
}

// Solid first, then see-through, then water, which blends over the ground drawn after the batches.
int layerOf(const RenderInstance& i) {
    return i.water ? 2 : seeThrough(i) ? 1 : 0;
}

// Instances with equal keys are drawn in one call, so whatever differs between batches has to be
// in the key, while colours stay out because they are packed per instance. Model parts put -1
// where primitives put their shape and fill the unused places with constants.
DrawList::Key batchKey(const RenderInstance& i, bool coarse) {
    if (i.modelMesh >= 0)
        return std::make_tuple(layerOf(i), -1, i.modelMesh, i.pose, i.texture, false, i.mirrored, false, 0.0f,
                               0.0f, 1.0f, 1.0f);
    const Material& m = *i.material;
    return std::make_tuple(layerOf(i), static_cast<int>(i.primitive), -1, -1, -1, coarse, i.mirrored,
                           checkered(i), m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x,
                           m.mainTextureScale.y);
}

}  // namespace

void DrawList::build(const std::vector<const RenderInstance*>& visible, const glm::vec3& eye,
                     float coarseBelow) {
    // The sort entries point into the key map, so both are emptied together.
    batches.clear();
    instances.clear();
    sorted_.clear();
    keys_.clear();
    for (const RenderInstance* i : visible) {
        glm::vec3 d = i->centre - eye;
        // See-through instances blend over what is behind them: farthest first.
        float d2 = glm::dot(d, d);
        // Comparing squares avoids a root: with the default 0.03, a radius of 0.5 at distance 20
        // gives 0.25 < 0.36 and is coarse; at distance 10 it gives 0.25 against 0.09 and is not.
        bool coarse = i->modelMesh < 0 && i->radius * i->radius < coarseBelow * coarseBelow * d2;
        // Map nodes do not move when others are inserted, so this pointer stays valid through the
        // loop.
        auto* key = &*keys_.try_emplace(batchKey(*i, coarse), 0).first;
        sorted_.push_back({key, 0, seeThrough(*i) || i->water ? -d2 : d2, i, coarse});
    }
    int rank = 0;
    for (auto& [key, r] : keys_) r = rank++;  // the map holds its keys in drawing order
    // Ranks can be copied only now, since a later instance may have added a key that sorts
    // earlier.
    for (Entry& e : sorted_) e.rank = e.key->second;
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.distance < b.distance;
    });
    for (size_t n = 0; n < sorted_.size(); ++n) {
        const RenderInstance* i = sorted_[n].instance;
        bool coarse = sorted_[n].coarse;
        // Sorting has put equal ranks side by side, so comparing with the previous entry is enough
        // to find a batch's start.
        if (n == 0 || sorted_[n - 1].rank != sorted_[n].rank) {
            DrawBatch b;
            b.primitive = i->primitive;
            b.modelMesh = i->modelMesh;
            b.pose = i->pose;
            b.texture = i->modelMesh >= 0 ? i->texture : -1;
            b.textured = checkered(*i);
            b.water = i->water;
            b.seeThrough = seeThrough(*i) || b.water;
            b.coarse = coarse;
            b.mirrored = i->mirrored;
            if (i->modelMesh < 0) {
                b.textureOffset = i->material->mainTextureOffset;
                b.textureScale = i->material->mainTextureScale;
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
