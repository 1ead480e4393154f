#pragma once
// Resolves the reference paths of a scene file ("/A/B", "/A/B#Type") once every object exists.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"

namespace wg {

// Where the paths written in one file start: the scene's roots, or the root of a prefab instance
// ("/" is that root, "/Body" its child).
struct RefScope {
    const std::vector<std::unique_ptr<SceneObject>>* sceneRoots = nullptr;
    SceneObject* prefabRoot = nullptr;
};

struct PendingRef {
    RefRequest request;
    std::string where;  // "file: /Object: Type.Field"
    const RefScope* scope = nullptr;
};

// Finds objects by path of names, refusing a step through two siblings of one name.
class PathWalker {
  public:
    // The object at the relative path ("Body/Gun", "" for from itself), or nullptr with error set.
    SceneObject* walk(SceneObject& from, std::string_view relative, std::string& error);
    // The object at an absolute path in scope, or nullptr with error set.
    SceneObject* find(const RefScope& scope, std::string_view path, std::string& error);

  private:
    struct Entry {
        SceneObject* first = nullptr;
        int count = 0;
    };
    using Index = std::unordered_map<std::string_view, Entry>;
    // On failure the error ends in "under " for the caller to name the list's owner.
    SceneObject* step(const void* owner, const std::vector<std::unique_ptr<SceneObject>>& list,
                      std::string_view name, std::string& error);
    std::unordered_map<const void*, Index> indexes_;  // built for long lists only
};

class ReferenceResolver {
  public:
    explicit ReferenceResolver(const TypeRegistry& registry) : registry_(registry) {}
    // Resolves and assigns; appends an error naming where the reference was written.
    void resolve(const PendingRef& ref, std::vector<std::string>& errors);

  private:
    std::string assign(const PendingRef& ref);
    const TypeRegistry& registry_;
    PathWalker walker_;
};

}  // namespace wg
