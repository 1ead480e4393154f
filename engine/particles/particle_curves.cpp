/*
 * Reads size and colour curves through one shared template that finds the keys on either side of t
 * and blends between them.
 */
#include "engine/particles/particle_curves.h"

#include <algorithm>

namespace wg {

namespace {

// Keys are few (a handful per curve), so a linear walk beats anything cleverer.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    t = std::clamp(t, 0.0f, 1.0f);
    // Of keys sharing a time, before takes the last written and after the first, which makes a
    // step. Keys 0:1, 0.5:2, 0.5:4, 1:0 give 1.5 at 0.25, 4 at 0.5 and 2 at 0.75.
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return get(*after);
    if (!after) return get(*before);
    float span = after->time - before->time;
    if (span <= 0) return get(*before);
    float f = (t - before->time) / span;
    return get(*before) + (get(*after) - get(*before)) * f;
}

}  // namespace

float sampleSize(const std::vector<SizeKey>& keys, float t) {
    return sample(keys, t, 1.0f, [](const SizeKey& k) { return k.size; });
}

glm::vec4 sampleColor(const std::vector<ColorKey>& keys, float t) {
    return sample(keys, t, glm::vec4(1.0f), [](const ColorKey& k) { return k.color; });
}

}  // namespace wg
