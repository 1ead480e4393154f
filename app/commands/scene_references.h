#pragma once
// Every scene the game names must have its file: the scenes the scripts load by name, and every
// scene that an event of a scene or prefab (a button's click, a slider's change) asks the scene
// loader for. A missing one would leave the game waiting on a scene that never comes.
#include <string>
#include <vector>

namespace wg {

// One error per missing or badly named scene, naming the file and the object that names it.
std::vector<std::string> checkSceneReferences(const std::string& assetsDir);

}  // namespace wg
