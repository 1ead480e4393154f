/*
 * Follows a path such as "/A/B#Type" from the scene roots or a prefab root to an object or one of
 * its components, then hands the target to the request's assign callback. PathWalker finds the
 * object, ReferenceResolver::assign picks the component, and resolve records any non-empty text it
 * returns as an error. Path errors are put together in stages: step stops at "under " and its
 * caller adds the owner. Names and child lists must not change while a resolver is in use.
 */
#include "engine/scenefile/reference_resolver.h"

#include "engine/scenefile/json_text.h"

namespace wg {

namespace {

constexpr size_t kIndexedListLength = 16;

std::string inQuotes(std::string_view s) {
    return quotedForMessage(s);
}

}  // namespace

// Counts every sibling of that name instead of stopping at the first, so that duplicates are
// refused rather than resolved by list order.
SceneObject* PathWalker::step(const void* owner, const std::vector<std::unique_ptr<SceneObject>>& list,
                              std::string_view name, std::string& error) {
    Entry found;
    if (list.size() >= kIndexedListLength) {
        // The index is filled only on the first visit to this owner and never refreshed, so a
        // child added or renamed later would not be seen.
        auto [it, fresh] = indexes_.try_emplace(owner);
        if (fresh)
            for (auto& o : list) {
                Entry& e = it->second[o->name()];
                if (!e.first) e.first = o.get();
                ++e.count;
            }
        if (auto hit = it->second.find(name); hit != it->second.end()) found = hit->second;
    } else {
        for (auto& o : list)
            if (o->name() == name) {
                if (!found.first) found.first = o.get();
                ++found.count;
            }
    }
    if (found.count == 0) {
        error = "no object " + inQuotes(name) + " under ";
        return nullptr;
    }
    if (found.count > 1) {
        error = "the path is ambiguous: " + std::to_string(found.count) + " objects named " + inQuotes(name) +
                " under ";
        return nullptr;
    }
    return found.first;
}

// Takes one name per turn: "Body/Gun" steps to Body, keeps "Gun", steps again and ends. "Body/"
// also ends at Body because nothing is left after the slash, while "Body//Gun" fails on the empty
// name.
SceneObject* PathWalker::walk(SceneObject& from, std::string_view relative, std::string& error) {
    SceneObject* cur = &from;
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view name = relative.substr(0, slash);
        if (name.empty()) {
            error = "empty name in the path";
            return nullptr;
        }
        SceneObject* next = step(cur, cur->children(), name, error);
        if (!next) {
            error += cur->path();
            return nullptr;
        }
        cur = next;
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    }
    return cur;
}

SceneObject* PathWalker::find(const RefScope& scope, std::string_view path, std::string& error) {
    if (path.empty() || path[0] != '/') {
        error = "a reference is a path that starts with \"/\"";
        return nullptr;
    }
    path.remove_prefix(1);
    // Within a prefab "/" alone is valid: walk gets an empty path and returns the root. In a scene
    // the first name has to choose among the roots.
    if (scope.prefabRoot) return walk(*scope.prefabRoot, path, error);
    if (path.empty()) {
        error = "\"/\" names no object";
        return nullptr;
    }
    size_t slash = path.find('/');
    SceneObject* root = step(scope.sceneRoots, *scope.sceneRoots, path.substr(0, slash), error);
    if (!root) {
        error += "the scene root";
        return nullptr;
    }
    return slash == std::string_view::npos ? root : walk(*root, path.substr(slash + 1), error);
}

std::string ReferenceResolver::assign(const PendingRef& ref) {
    const RefRequest& req = ref.request;
    size_t hash = req.path.find('#');
    std::string_view objectPart = std::string_view(req.path).substr(0, hash);
    std::string typeName = hash == std::string::npos ? "" : req.path.substr(hash + 1);
    std::string error;
    SceneObject* obj = walker_.find(*ref.scope, objectPart, error);
    if (!obj) return error + " (reference " + inQuotes(req.path) + ")";
    if (req.wantsObject) {
        if (hash != std::string::npos)
            return "an object reference takes no \"#Type\" (reference " + inQuotes(req.path) + ")";
        return req.assign(obj);
    }
    if (hash == std::string::npos) {
        // With no "#Type" the first component that satisfies matches wins; a null matches accepts
        // the first component there is.
        for (auto& c : obj->components())
            if (!req.matches || req.matches(c.get())) return req.assign(c.get());
        return std::string(objectPart) + " has no component of the kind this field wants (reference " +
               inQuotes(req.path) + ")";
    }
    const TypeInfo* type = registry_.find(typeName);
    if (!type)
        return "unknown component type " + inQuotes(typeName) + " (reference " + inQuotes(req.path) + ")";
    Component* target = nullptr;
    for (auto& c : obj->components())
        if (type->isInstance(c.get())) {
            target = c.get();
            break;
        }
    if (!target)
        return std::string(objectPart) + " has no " + typeName + " (reference " + inQuotes(req.path) + ")";
    // Only the first instance of the named type is tested here; a later component of that type is
    // not tried in its place.
    if (req.matches && !req.matches(target))
        return typeName + " is the wrong component type for this field (reference " + inQuotes(req.path) +
               ")";
    return req.assign(target);
}

void ReferenceResolver::resolve(const PendingRef& ref, std::vector<std::string>& errors) {
    std::string error = assign(ref);
    if (!error.empty()) errors.push_back(ref.where + ": " + error);
}

}  // namespace wg
