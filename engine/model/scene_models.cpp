/*
 * Walks the object trees of scene files and gathers an error line for model, material, image and
 * clip names that do not resolve, carrying on after a failure. checkModelAssets passes each file
 * that loaded to checkSceneModels, which runs a new SceneModelCheck over its roots, and one
 * ModelCache serves the whole run, so a model named by many files is read once. Within an object
 * the renderers and terrain come first, then the children, then the clip names, which are looked
 * up in the models drawn by that object and everything below it.
 */
#include "engine/model/scene_models.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/anim/anim_params.h"
#include "engine/anim/clip_player.h"
#include "engine/model/model_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scenefile/prefab_library.h"
#include "engine/scenefile/scene_file.h"
#include "engine/terrain/terrain.h"

namespace wg {

namespace {

// Joins names for a message: "idle" and "walk" give "idle, walk", and an empty list reads "none".
std::string list(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Serves one file: `errors` grows in the order faults are found, and the borrowed cache must
// outlive the check.
class SceneModelCheck {
  public:
    SceneModelCheck(std::string fileLabel, std::string assetsDir, ModelCache& cache)
        : file_(std::move(fileLabel)), assets_(std::move(assetsDir)), cache_(cache) {}

    void visit(const SceneObject& object) {
        for (const MeshRenderer* r : object.getAll<MeshRenderer>()) checkRenderer(object, *r);
        for (const Terrain* t : object.getAll<Terrain>())
            for (size_t i = 0; i < t->dressing.size(); ++i)
                checkDressing(object, t->dressing[i], "Terrain.dressing[" + std::to_string(i) + "].model");
        for (const auto& child : object.children()) visit(*child);
        // Clips after the children: their models are known by then.
        for (const AnimParams* a : object.getAll<AnimParams>()) {
            // Takes in the whole subtree, so an animation component on a parent can name a clip of
            // a model on a child.
            std::vector<const Model*> drawn = modelsDrawnBy(object);
            for (size_t i = 0; i < a->states.size(); ++i)
                checkClip(object, drawn, a->states[i].clip,
                          "AnimParams.states[" + std::to_string(i) + "].clip");
        }
        for (const ClipPlayer* p : object.getAll<ClipPlayer>()) {
            std::vector<const Model*> drawn = modelsDrawnBy(object);
            checkClip(object, drawn, p->clip, "ClipPlayer.clip");
            for (size_t i = 0; i < p->clips.size(); ++i)
                checkClip(object, drawn, p->clips[i], "ClipPlayer.clips[" + std::to_string(i) + "]");
        }
    }

    std::vector<std::string> errors;

  private:
    // Reads as file, object path, field, then fault, so one line is enough to find the place.
    void fail(const SceneObject& o, const std::string& field, const std::string& what) {
        errors.push_back(file_ + ": " + o.path() + ": " + field + ": " + what);
    }

    // The model a renderer names, read through the cache; null (with an error) when it cannot be.
    const Model* modelOf(const SceneObject& o, const MeshRenderer& r, bool report) {
        // With `report` false a failure is silent. checkRenderer asks with true, and collect asks
        // again later for renderers already visited, so a bad model is reported once although its
        // file, not being cached on failure, is read again.
        ModelPath where = resolveModelPath(assets_, r.model);
        if (!where.ok()) {
            if (report) fail(o, "MeshRenderer.model", where.error);
            return nullptr;
        }
        ModelLoad load = cache_.get(where.path, where.label);
        if (!load.ok()) {
            if (report) fail(o, "MeshRenderer.model", load.error);
            return nullptr;
        }
        // Callers get a raw pointer, so a share is held here to keep the model alive for the whole
        // check, whatever happens to the cache.
        held_.push_back(load.model);
        return load.model.get();
    }

    void checkDressing(const SceneObject& o, const TerrainDressing& layer, const std::string& field) {
        // Unlike a MeshRenderer, which may go without a model, a dressing layer must name one. Its
        // model only has to load; it is not among those searched for clips.
        if (layer.model.empty()) {
            fail(o, field, "a dressing layer names no model");
            return;
        }
        ModelPath where = resolveModelPath(assets_, layer.model);
        if (!where.ok()) {
            fail(o, field, where.error);
            return;
        }
        ModelLoad load = cache_.get(where.path, where.label);
        if (!load.ok()) fail(o, field, load.error);
    }

    // An override's image is a PNG or JPEG below the assets folder; it is found, not decoded.
    void checkOverrideTexture(const SceneObject& o, const std::string& name, const std::string& field) {
        // An empty name means the override sets no image, which is no fault.
        if (name.empty()) return;
        std::filesystem::path rel(name);
        std::string ext = rel.extension().string();
        // Compared part by part: "a..b.png" passes, but "x/../a.png" is refused even though it
        // would end up inside the folder.
        bool below = !rel.is_absolute() &&
                     std::none_of(rel.begin(), rel.end(), [](const std::filesystem::path& p) { return p == ".."; });
        std::error_code ec;
        if (!below || (ext != ".png" && ext != ".jpg" && ext != ".jpeg"))
            fail(o, field, "\"" + name + "\" is not a .png or .jpg path below the assets folder");
        else if (!std::filesystem::is_regular_file(std::filesystem::path(assets_) / rel, ec))
            fail(o, field, "no image \"" + name + "\" below the assets folder");
    }

    void checkRenderer(const SceneObject& o, const MeshRenderer& r) {
        // Without a model there are no named materials to match, so overrides are an error and the
        // other checks do not apply.
        if (r.model.empty()) {
            if (!r.materialOverrides.empty())
                fail(o, "MeshRenderer.materialOverrides", "only a model's materials can be overridden");
            return;
        }
        // A model draws in its own materials: a material set beside it would be silently unused.
        if (!(r.material == Material{}))
            fail(o, "MeshRenderer.material",
                 "a renderer that draws a model takes its look from the model; recolour it with materialOverrides");
        const Model* m = modelOf(o, r, true);
        if (!m) return;
        std::vector<std::string> names;
        for (const auto& mat : m->materials) names.push_back(mat.name);
        // Image and name are checked apart, so one override can yield two errors.
        for (size_t i = 0; i < r.materialOverrides.size(); ++i) {
            checkOverrideTexture(o, r.materialOverrides[i].mainTexture,
                                 "MeshRenderer.materialOverrides[" + std::to_string(i) + "].mainTexture");
            const std::string& name = r.materialOverrides[i].name;
            // An empty name is refused outright, because findMaterial would match it to a material
            // the file left unnamed.
            if (m->findMaterial(name) < 0 || name.empty())
                fail(o, "MeshRenderer.materialOverrides[" + std::to_string(i) + "].name",
                     "no material \"" + name + "\" in " + m->label + " (its materials: " + list(names) + ")");
        }
    }

    std::vector<const Model*> modelsDrawnBy(const SceneObject& o) {
        std::vector<const Model*> out;
        collect(o, out);
        return out;
    }
    // Adds the object's own models before its children's; a model drawn twice is listed twice.
    void collect(const SceneObject& o, std::vector<const Model*>& out) {
        for (const MeshRenderer* r : o.getAll<MeshRenderer>())
            if (!r->model.empty())
                if (const Model* m = modelOf(o, *r, false)) out.push_back(m);
        for (const auto& child : o.children()) collect(*child, out);
    }

    void checkClip(const SceneObject& o, const std::vector<const Model*>& drawn, const std::string& clip,
                   const std::string& field) {
        // No clip named is fine. With no drawn model there is nothing to search, and one that
        // failed to load has already been reported by checkRenderer.
        if (clip.empty() || drawn.empty()) return;
        std::vector<std::string> clips;
        for (const Model* m : drawn) {
            // One model with the clip is enough: if only a rotor below a body has "spin", "spin"
            // passes. The error therefore lists the clips of every model searched.
            if (m->findClip(clip)) return;
            for (const auto& c : m->clips) clips.push_back(c.name);
        }
        std::string models;
        for (const Model* m : drawn) models += (models.empty() ? "" : ", ") + m->label;
        fail(o, field, "no clip \"" + clip + "\" in " + models + " (its clips: " + list(clips) + ")");
    }

    std::string file_;
    std::string assets_;
    ModelCache& cache_;
    std::vector<std::shared_ptr<const Model>> held_;
};

}  // namespace

std::vector<std::string> checkSceneModels(const std::vector<std::unique_ptr<SceneObject>>& roots,
                                          const std::string& fileLabel, const std::string& assetsDir,
                                          ModelCache& cache) {
    // New for each call, so errors never carry over from one file to the next.
    SceneModelCheck check(fileLabel, assetsDir, cache);
    for (const auto& root : roots) check.visit(*root);
    return check.errors;
}

std::vector<std::string> checkModelAssets(const std::string& assetsDir, const SceneFileOptions& options) {
    ModelCache cache;
    std::vector<std::string> errors;
    auto add = [&](const SceneFileResult& r, const std::string& label) {
        // A file that did not load adds no lines here.
        if (!r.ok()) return;
        auto found = checkSceneModels(r.roots, label, assetsDir, cache);
        errors.insert(errors.end(), found.begin(), found.end());
    };
    forEachAssetFile(assetsDir, options, add);
    return errors;
}

}  // namespace wg
