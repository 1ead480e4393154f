#pragma once
// Builds the objects a scene file describes, detached from any world: objects, their keys and
// components, children and prefab instances with overrides. Field values and references are
// gathered first and applied at the end, so an override replaces a prefab's value cleanly and every
// reference can see every object of the file.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"
#include "engine/scenefile/prefab_library.h"
#include "engine/scenefile/reference_resolver.h"

namespace wg {

class ObjectBuilder {
  public:
    ObjectBuilder(const TypeRegistry& registry, PrefabLibrary& prefabs, std::vector<std::string>& errors);

    // Where a piece of JSON was written: its file (for messages) and where its references start.
    struct Source {
        std::string file;
        const RefScope* scope = nullptr;
    };

    // The scope of paths written in the scene file itself, over the given roots.
    const RefScope* sceneScope(const std::vector<std::unique_ptr<SceneObject>>& roots);
    // A scope whose "/" is the given prefab root.
    const RefScope* prefabScope(SceneObject* root);

    // Builds one object of a list ("objects" or "children"); slot names it when it has no name.
    std::unique_ptr<SceneObject> build(const Json& j, const Source& src, const std::string& parentPath,
                                       const std::string& slot, int depth = 0);
    // Sets every gathered field and resolves every reference.
    void finish();

  private:
    struct FieldWrite {
        Component* component;
        const TypeInfo* type;
        const FieldInfo* field;
        const Json* value;
        const std::string* where;  // "file: /Object: Type", shared by the fields of one component
        const RefScope* scope;
    };
    struct FieldKey {
        const Component* component;
        std::string_view field;
        bool operator==(const FieldKey&) const = default;
    };
    struct FieldKeyHash {
        size_t operator()(const FieldKey& k) const {
            return std::hash<const void*>()(k.component) * 31 + std::hash<std::string_view>()(k.field);
        }
    };

    std::unique_ptr<SceneObject> buildPlain(const Json& j, const Source& src, const std::string& path,
                                            const std::string& name, int depth);
    std::unique_ptr<SceneObject> buildInstance(const Json& j, const Source& src,
                                               const std::string& parentPath, const std::string& slot,
                                               const std::string* forcedName, int depth);
    // The object's name, or the slot (after an error) when it has none that can be used.
    std::string nameOf(const Json& j, const Source& src, const std::string& slotPath, const std::string& slot,
                       bool required);
    void record(Component& c, const TypeInfo& type, const FieldInfo& f, const Json& value,
                const std::string* where, const RefScope* scope, bool isOverride);
    // Marks the writes that a later write of the same field replaces.
    std::vector<bool> replacedWrites() const;
    void checkKeys(const Json& j, const Source& src, const std::string& path, bool instance);
    void applyObjectKeys(const Json& j, const Source& src, const std::string& path, SceneObject& obj);
    void addComponents(const Json& j, const Source& src, const std::string& path, SceneObject& obj);
    void addChildren(const Json& j, const Source& src, const std::string& path, SceneObject& obj, int depth);
    void addComponent(const Json& j, const Source& src, const std::string& path, size_t index,
                      SceneObject& obj);
    void gatherFields(const Json& fields, const Source& src, const std::string& path, Component& c,
                      const TypeInfo& type, bool isOverride = false);
    void applyOverrides(const Json& overrides, const Source& src, const std::string& path, SceneObject& root);
    Component* overriddenComponent(const std::string& typeName, const char* key, const Source& src,
                                   const std::string& path, SceneObject& target);
    void overrideEnabled(const Json& enabled, const Source& src, const std::string& path, SceneObject& target);
    void fail(const Source& src, const std::string& path, const std::string& message);

    const TypeRegistry& registry_;
    PrefabLibrary& prefabs_;
    std::vector<std::string>& errors_;
    std::deque<RefScope> scopes_;
    std::vector<std::string> prefabStack_;  // the prefabs being expanded, outermost first
    std::deque<std::string> wheres_;
    std::vector<FieldWrite> writes_;
    std::unordered_set<const Component*> overridden_;  // only their writes can be replaced
};

}  // namespace wg
