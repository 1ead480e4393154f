/*
 * Looks up clips, nodes and materials by exact name with one linear scan from the front, so the
 * first of several equal names wins and a miss gives -1 or null.
 */
#include "engine/model/model.h"

namespace wg {

namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

const AnimationClip* Model::findClip(std::string_view name) const {
    int i = indexByName(clips, name);
    // Points into `clips`, so it is valid only while the model lives and that vector is unchanged.
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

int Model::findNode(std::string_view name) const {
    return indexByName(nodes, name);
}

int Model::findMaterial(std::string_view name) const {
    return indexByName(materials, name);
}

}  // namespace wg
