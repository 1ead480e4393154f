/*
 * Gathers the findings of separate checks over the assets folder into one list, then prints them
 * all and derives the exit status from whether the list is empty. A finding in one check does not
 * keep the later ones from running.
 */
#include "app/commands/commands.h"
#include "app/commands/scene_references.h"
#include "app/commands/ui_sprite_check.h"
#include "app/register_all.h"
#include "engine/model/scene_models.h"
#include "engine/reflect/registry.h"
#include "engine/render/render_settings.h"
#include "engine/scenefile/scene_file.h"
#include "engine/terrain/terrain_check.h"

namespace wg {

int runCheck(const CommonOptions& options, std::ostream& out) {
    registerAllScripts(TypeRegistry::global());
    std::vector<std::string> errors = checkAssets(options.assetsDir, applyRenderSettings);
    // Each later list is moved onto the end of the first, so the output stays grouped by check, in
    // the order of these calls.
    for (std::string& e : checkSceneReferences(options.assetsDir)) errors.push_back(std::move(e));
    // The models, materials and clips the scenes and prefabs name.
    for (std::string& e : checkModelAssets(options.assetsDir)) errors.push_back(std::move(e));
    for (std::string& e : checkTerrainAssets(options.assetsDir)) errors.push_back(std::move(e));
    for (std::string& e : checkUiSprites(options.assetsDir)) errors.push_back(std::move(e));
    for (const auto& e : errors) out << e << '\n';
    if (errors.empty()) {
        out << "check: every scene and prefab in " << options.assetsDir << " loads\n";
        return 0;
    }
    // Reached only with at least one error, so the count just picks the word: "1 error", "3
    // errors".
    out << "check: " << errors.size() << (errors.size() == 1 ? " error\n" : " errors\n");
    return 1;
}

}  // namespace wg
