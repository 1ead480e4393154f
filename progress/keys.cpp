/*
 * Builds numbered store keys from decimal indices without padding: levels(2, 0) gives
 * "levels_2_0".
 */
#include "progress/keys.h"

namespace wg::keys {

std::string levels(int sceneGroup, int index) {
    return "levels_" + std::to_string(sceneGroup) + "_" + std::to_string(index);
}

std::string buyItem(int index) {
    return "BuyItem_" + std::to_string(index);
}

}  // namespace wg::keys
