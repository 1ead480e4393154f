/*
 * Registers flasher alone, under the name registerEnvironmentScripts also gives it.
 */
#include "environment/register_flasher.h"

#include "environment/flasher.h"

namespace wg {

void registerFlasherScripts(TypeRegistry& registry) {
    registry.add<flasher>("flasher");
}

}  // namespace wg
