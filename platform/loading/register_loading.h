#pragma once
namespace wg {

class TypeRegistry;

// Registers the scene-file type SceneLoader.
void registerLoadingComponents(TypeRegistry& registry);

}  // namespace wg
