/*
 * Hands the target over once, and only if the minimap reference is set.
 */
#include "environment/mini_map_item.h"

namespace wg {

void MiniMapItem::onFirstTick() {
    if (Minimap* map = MiniMap.get()) map->setFollowedTarget(MiniMapTarget.get());
}

}  // namespace wg
