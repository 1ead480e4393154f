#pragma once
// Registers the scene-file types of the ad network adapter and its companions.
namespace wg {

class TypeRegistry;

void registerAdNetworkScripts(TypeRegistry& registry);

}  // namespace wg
