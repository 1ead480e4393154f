/*
 * Turns scene JSON into detached object trees and a list of errors, and runs the same path over an
 * assets folder as a check. loadSceneFile reads the text, then parseSceneText takes the top-level
 * keys, builds the objects, lets the builder finish fields and references, and calls the settings
 * hook with apply=false. These stages share one error list and carry on after a fault, so one run
 * can report several; a single error empties the roots. makeSceneSource looks scenes up by name
 * and calls the hook again to apply the settings once the load has succeeded.
 */
#include "engine/scenefile/scene_file.h"

#include <filesystem>

#include "engine/reflect/text_rules.h"
#include "engine/scenefile/json_text.h"
#include "engine/scenefile/object_builder.h"
#include "engine/scenefile/prefab_library.h"

namespace wg {

namespace fs = std::filesystem;

namespace {

// The hook's bool result is ignored; what decides is the text it appends to found, which gets the
// file label in front before it joins the other errors.
void checkSettings(SceneFileResult& result, const std::string& fileLabel, const SceneFileOptions& options) {
    if (!options.settingsHook) return;
    std::vector<std::string> found;
    if (options.world) {
        options.settingsHook(*options.world, result.settings, found, false);
    } else {
        // This world ends with the block, so a hook must not hold on to it after a check.
        World scratch;
        options.settingsHook(scratch, result.settings, found, false);
    }
    for (auto& e : found) result.errors.push_back(fileLabel + ": settings: " + e);
}

// A bad value or unknown key is reported and the scan goes on, leaving the default in the result:
// an empty name or an empty settings object. Only the kind of "objects" is checked here; its
// elements are built later by parseSceneText.
void readTopLevel(const Json& doc, SceneFileResult& result, const std::string& fileLabel) {
    for (auto& [key, value] : doc.items()) {
        if (key == "name") {
            if (value.is_string() && hasControlCharacter(value.get_ref<const std::string&>()))
                result.errors.push_back(fileLabel + ": name: " + quotedForMessage(value.get<std::string>()) +
                                        " may not contain control characters");
            else if (value.is_string())
                result.name = value.get<std::string>();
            else
                result.errors.push_back(fileLabel + ": name: expected a string, found " + jsonKind(value));
        } else if (key == "settings") {
            if (value.is_object())
                result.settings = value;
            else
                result.errors.push_back(fileLabel + ": settings: expected an object, found " +
                                        jsonKind(value));
        } else if (key == "objects") {
            if (!value.is_array())
                result.errors.push_back(fileLabel + ": objects: expected a list, found " + jsonKind(value));
        } else {
            result.errors.push_back(fileLabel + ": unknown key \"" + key + "\"");
        }
    }
}

// With assetsDir "assets", "assets/scenes/Main.json" becomes "scenes/Main.json", while
// "other/Main.json" gives a relative path that starts with ".." and so keeps its full form. An
// empty relative path, as when only one of the two is absolute, also falls back to the path given.
std::string labelFor(const std::string& path, const std::string& assetsDir) {
    fs::path rel =
        fs::path(path).lexically_normal().lexically_relative(fs::path(assetsDir).lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return path;
    return rel.generic_string();
}

}  // namespace

SceneFileResult parseSceneText(std::string_view text, const std::string& fileLabel,
                               const std::string& assetsDir, const SceneFileOptions& options) {
    SceneFileResult result;
    auto doc = parseJsonText(text, fileLabel, result.errors);
    if (!doc) return result;
    if (!doc->is_object()) {
        result.errors.push_back(fileLabel +
                                ": expected an object with \"name\", \"settings\" and \"objects\", found " +
                                jsonKind(*doc));
        return result;
    }
    readTopLevel(*doc, result, fileLabel);

    PrefabLibrary prefabs(assetsDir);
    ObjectBuilder builder(*options.registry, prefabs, result.errors);
    // The scope is taken while result.roots is still empty. The loop below fills that same vector,
    // so it must not be replaced by another one before finish has run.
    ObjectBuilder::Source src{fileLabel, builder.sceneScope(result.roots)};
    // An element that yields no object is skipped but still counted, so the third element is
    // "objects[2]" whatever happened to the first two.
    if (auto objects = doc->find("objects"); objects != doc->end() && objects->is_array())
        for (size_t i = 0; i < objects->size(); ++i)
            if (auto obj = builder.build((*objects)[i], src, "", "objects[" + std::to_string(i) + "]"))
                result.roots.push_back(std::move(obj));
    // This has to follow the loop, since a reference in the first object may name the last one.
    builder.finish();
    // Settings are checked even when the objects had errors, so both are reported in one run. The
    // call comes before the clearing below so that a settings error discards the roots too.
    checkSettings(result, fileLabel, options);
    if (!result.errors.empty()) result.roots.clear();  // never half a scene
    return result;
}

SceneFileResult parseSceneText(std::string_view text, const std::string& fileLabel,
                               const std::string& assetsDir, SceneSettingsHook hook) {
    SceneFileOptions options;
    options.settingsHook = std::move(hook);
    return parseSceneText(text, fileLabel, assetsDir, options);
}

SceneFileResult loadSceneFile(const std::string& path, const std::string& assetsDir,
                              const SceneFileOptions& options) {
    std::string label = labelFor(path, assetsDir);
    SceneFileResult result;
    auto text = readTextFile(path, label, result.errors);
    if (!text) return result;
    return parseSceneText(*text, label, assetsDir, options);
}

SceneFileResult loadSceneFile(const std::string& path, const std::string& assetsDir, SceneSettingsHook hook) {
    SceneFileOptions options;
    options.settingsHook = std::move(hook);
    return loadSceneFile(path, assetsDir, options);
}

SceneSource makeSceneSource(std::string assetsDir, SceneSettingsHook settingsHook) {
    // The lambda owns its copies of the folder and the hook, so the source outlives the arguments
    // it was made from.
    return [assetsDir = std::move(assetsDir), hook = std::move(settingsHook)](World& world,
                                                                              const std::string& name) {
        SceneBuild build;
        // The name is checked before it becomes part of a path.
        if (!World::validSceneName(name)) {
            build.error = "scene name refused: \"" + name + "\"";
            return build;
        }
        std::string path = (fs::path(assetsDir) / "scenes" / (name + ".json")).string();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            build.error = "no scene \"" + name + "\" (scenes/" + name + ".json not found)";
            return build;
        }
        SceneFileOptions options;
        options.settingsHook = hook;
        options.world = &world;
        SceneFileResult result = loadSceneFile(path, assetsDir, options);
        // Applying changes the caller's world, so it waits until the whole file has passed. Errors
        // the hook appends now still count: the test below then returns them without any roots.
        if (result.ok() && hook) hook(world, result.settings, result.errors, true);
        if (!result.ok()) {
            for (auto& e : result.errors) build.error += (build.error.empty() ? "" : "\n") + e;
            return build;
        }
        build.roots = std::move(result.roots);
        return build;
    };
}

std::vector<fs::path> jsonFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty list; an error while advancing
    // ends the loop and keeps the files found so far.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes reports come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

void forEachAssetFile(const std::string& assetsDir, const SceneFileOptions& options,
                      const std::function<void(const SceneFileResult&, const std::string&)>& visit) {
    for (auto& file : jsonFilesIn(fs::path(assetsDir) / "scenes"))
        visit(loadSceneFile(file.string(), assetsDir, options), "scenes/" + file.filename().string());
    // A prefab alone: built as the one object of a scene, so its own references are checked too.
    for (auto& file : jsonFilesIn(fs::path(assetsDir) / "prefabs")) {
        std::string name = file.stem().string();
        std::string label = PrefabLibrary::fileLabel(name);
        if (!World::validSceneName(name)) {
            SceneFileResult refused;
            refused.errors.push_back(label + ": a prefab's file name is letters, digits and _");
            visit(refused, label);
            continue;
        }
        // For a prefab named Tank this is {"objects": [{"prefab": "Tank"}]}, which goes through
        // the same parser as a scene file but under the prefab's label.
        Json scene = {{"objects", Json::array({Json{{"prefab", name}}})}};
        SceneFileOptions alone = options;
        // The generated scene has no settings, so the hook is removed to keep it from judging an
        // empty object for each prefab.
        alone.settingsHook = {};
        visit(parseSceneText(scene.dump(), label, assetsDir, alone), label);
    }
}

// Each file is parsed with a PrefabLibrary of its own, so a broken prefab can be reported by
// several scenes that use it as well as by its own check.
std::vector<std::string> checkAssets(const std::string& assetsDir, const SceneFileOptions& options) {
    std::vector<std::string> errors;
    forEachAssetFile(assetsDir, options, [&](const SceneFileResult& r, const std::string&) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    });
    return errors;
}

std::vector<std::string> checkAssets(const std::string& assetsDir, SceneSettingsHook hook) {
    SceneFileOptions options;
    options.settingsHook = std::move(hook);
    return checkAssets(assetsDir, options);
}

}  // namespace wg
