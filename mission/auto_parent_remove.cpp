/*
 * Detaches its object from its parent, if any, on the first tick.
 */
#include "mission/auto_parent_remove.h"

namespace wg {

void AutoParentRemove::onFirstTick() {
    if (object().parent()) object().setParent(nullptr, true);
}

}  // namespace wg
