#include "app/commands/scene_references.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scenario_lang/json_depth.h"
#include "engine/core/world.h"
#include "engine/scenefile/scene_file.h"

namespace wg {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The scenes that scripts load by their name: the splash goes to the menu, the stores and the level
// run go back to it, the level selection and the level run go to the play scene, the character store
// to the level selection.
constexpr const char* kScenesLoadedByName[] = {"MainMenu", "GamePlay", "LevelSelection"};

// Event methods whose argument is a scene name, as "Type.Method".
constexpr const char* kSceneLoadingMethods[] = {"SceneLoader.Load"};

// Deeper files are not walked (reading them builds values too deep for the stack); the scene check
// refuses them anyway.
constexpr int kDeepestFileWalked = 512;

bool sceneExists(const fs::path& assetsDir, const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(assetsDir / "scenes" / (name + ".json"), ec);
}

// "Type.Method" of an event entry { "target": "/Path#Type", "method": "Name" }.
std::string eventMethod(const Json& entry) {
    const std::string& target = entry["target"].get_ref<const std::string&>();
    size_t hash = target.rfind('#');
    std::string type = hash == std::string::npos ? std::string() : target.substr(hash + 1);
    return type + "." + entry["method"].get_ref<const std::string&>();
}

bool loadsAScene(const std::string& method) {
    return std::find(std::begin(kSceneLoadingMethods), std::end(kSceneLoadingMethods), method) !=
           std::end(kSceneLoadingMethods);
}

// Walks one file's values with a stack of its own (a file's depth is the file's business, not the
// stack's) and checks every event entry that loads a scene.
void checkFile(const fs::path& assetsDir, const fs::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (scenario::jsonNestingDepth(text.str()) > kDeepestFileWalked) return;
    Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded()) return;  // the scene check reports a file that does not read
    const std::string label = fs::relative(file, assetsDir).generic_string();

    struct Node {
        const Json* value;
        std::string objectPath;
        bool objectList;  // the elements are objects of the scene, named by their "name"
    };
    std::vector<Node> stack{{&root, "", false}};
    while (!stack.empty()) {
        Node node = std::move(stack.back());
        stack.pop_back();
        const Json& v = *node.value;
        if (v.is_object()) {
            auto target = v.find("target"), method = v.find("method");
            if (target != v.end() && method != v.end() && target->is_string() && method->is_string()) {
                std::string called = eventMethod(v);
                if (loadsAScene(called)) {
                    auto arg = v.find("arg");
                    std::string where = label + ": " + (node.objectPath.empty() ? "/" : node.objectPath) +
                                        ": an event calls " + called;
                    if (arg == v.end() || !arg->is_string() ||
                        !World::validSceneName(arg->get<std::string>()))
                        errors.push_back(where + " without a scene name (letters, digits and _)");
                    else if (!sceneExists(assetsDir, arg->get<std::string>()))
                        errors.push_back(where + " for scene \"" + arg->get<std::string>() +
                                         "\", which has no file scenes/" + arg->get<std::string>() + ".json");
                }
            }
            for (auto it = v.begin(); it != v.end(); ++it)
                stack.push_back({&*it, node.objectPath, it.key() == "objects" || it.key() == "children"});
        } else if (v.is_array()) {
            for (const Json& item : v) {
                std::string path = node.objectPath;
                if (node.objectList && item.is_object()) {
                    auto name = item.find("name");
                    auto prefab = item.find("prefab");
                    if (name != item.end() && name->is_string())
                        path += "/" + name->get<std::string>();
                    else if (prefab != item.end() && prefab->is_string())
                        path += "/" + prefab->get<std::string>();
                }
                stack.push_back({&item, std::move(path), false});
            }
        }
    }
}

}  // namespace

std::vector<std::string> checkSceneReferences(const std::string& assetsDir) {
    const fs::path dir(assetsDir);
    std::vector<std::string> errors;
    for (const char* name : kScenesLoadedByName)
        if (!sceneExists(dir, name))
            errors.push_back(std::string("scenes/") + name + ".json: missing, and the game loads scene \"" +
                             name + "\" by name");
    for (const char* folder : {"scenes", "prefabs"})
        for (const fs::path& file : jsonFilesIn(dir / folder)) checkFile(dir, file, errors);
    return errors;
}

}  // namespace wg
