/*
 * Declares the terrain registration, with TypeRegistry forward declared to spare includers its
 * header.
 */
#pragma once

namespace wg {

class TypeRegistry;

void registerTerrainComponents(TypeRegistry& registry);

}  // namespace wg
