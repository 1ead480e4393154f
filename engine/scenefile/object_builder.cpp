/*
 * Turns parsed scene and prefab JSON into a tree of SceneObjects, in two phases. build() creates
 * objects and components, recursing through children and prefab instances, and sets the plain
 * object keys at once, while component field values are queued in writes_. finish() then reads the
 * queued values into the components and resolves the references found on the way. Problems go to
 * the shared error list and work carries on where it can, so one run reports many of them. The
 * queue holds pointers into the JSON, so the documents, the components and the registry's types
 * must stay in place until finish() has run, after the last build().
 */
#include "engine/scenefile/object_builder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/reflect/text_rules.h"
#include "engine/scenefile/json_text.h"

namespace wg {

namespace {

// Deeper trees are refused rather than risking the stack on a damaged file.
constexpr int kMaxDepth = 100;

// Keys accepted on an object, whether plain or an instance; checkKeys() separately refuses
// "overrides" on a plain one.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",      "layer",    "active",
                                            "position", "rotation", "scale",    "components",
                                            "children", "prefab",   "overrides"};
// "name", "components" and "children" are absent here, so an override cannot rename an object or
// add to it.
constexpr std::string_view kOverrideKeys[] = {"active", "tag",   "layer",  "position",
                                              "rotation", "scale", "fields", "enabled"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

// N is deduced from the array, so a key list can grow without a count to keep in step.
template <size_t N>
bool isOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](std::string_view k) { return key == k; });
}

std::string inQuotes(std::string_view s) {
    return quotedForMessage(s);
}

// Ends an "unknown field" message with the names that would have worked.
std::string fieldList(const TypeInfo& type) {
    std::string names;
    for (auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
    return names.empty() ? "it has no fields" : "its fields: " + names;
}

}  // namespace

ObjectBuilder::ObjectBuilder(const TypeRegistry& registry, PrefabLibrary& prefabs,
                             std::vector<std::string>& errors)
    : registry_(registry), prefabs_(prefabs), errors_(errors) {}

// Keeps the address of roots, not its contents, so the caller may fill the vector afterwards but
// must keep that same vector alive until finish(). The returned pointer is stored in queued
// writes, so scopes_ must be a container whose elements stay put as it grows.
const RefScope* ObjectBuilder::sceneScope(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    return &scopes_.emplace_back(RefScope{&roots, nullptr});
}

const RefScope* ObjectBuilder::prefabScope(SceneObject* root) {
    return &scopes_.emplace_back(RefScope{nullptr, root});
}

// The shared message form, "file: object path: message". For content that came from a prefab, the
// file is the prefab's label.
void ObjectBuilder::fail(const Source& src, const std::string& path, const std::string& message) {
    errors_.push_back(src.file + ": " + path + ": " + message);
}

// Returns a usable name in each case: where the key is missing or bad it falls back to slot, such
// as "children[2]", so the object is still built and its other mistakes are reported under a path
// that can be found.
std::string ObjectBuilder::nameOf(const Json& j, const Source& src, const std::string& slotPath,
                                  const std::string& slot, bool required) {
    auto it = j.find("name");
    if (it == j.end()) {
        if (required) fail(src, slotPath, "name: required");
        return slot;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        fail(src, slotPath, "name: expected a non-empty string, found " + jsonKind(*it));
        return slot;
    }
    const std::string& name = it->get_ref<const std::string&>();
    if (hasControlCharacter(name)) {
        fail(src, slotPath, "name: " + quotedForMessage(name) + " may not contain control characters");
        return slot;
    }
    // "/" joins names into the paths used in messages and overrides, so a name holding one would
    // read as two steps.
    if (name.find_first_of("/#") != std::string::npos) {
        fail(src, slotPath, "name: " + inQuotes(name) + " may not contain \"/\" or \"#\"");
        return slot;
    }
    return name;
}

// Builds one object and what is below it, or returns null after an error when j is not an object
// or lies too deep. Until the name is known, messages use the slot: under "Yard" the third child
// is "Yard/children[2]", then "Yard/Crate" once its name is read.
std::unique_ptr<SceneObject> ObjectBuilder::build(const Json& j, const Source& src,
                                                  const std::string& parentPath, const std::string& slot,
                                                  int depth) {
    std::string slotPath = parentPath + "/" + slot;
    if (!j.is_object()) {
        fail(src, slotPath, "expected an object, found " + jsonKind(j));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        fail(src, slotPath, "objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // Tested before the name, because an instance may leave its name out and take the prefab's,
    // while a plain object must have one.
    if (j.contains("prefab")) return buildInstance(j, src, parentPath, slot, nullptr, depth);
    std::string name = nameOf(j, src, slotPath, slot, true);
    return buildPlain(j, src, parentPath + "/" + name, name, depth);
}

std::unique_ptr<SceneObject> ObjectBuilder::buildPlain(const Json& j, const Source& src,
                                                       const std::string& path, const std::string& name,
                                                       int depth) {
    checkKeys(j, src, path, false);
    auto obj = std::make_unique<SceneObject>(name);
    applyObjectKeys(j, src, path, *obj);
    addComponents(j, src, path, *obj);
    addChildren(j, src, path, *obj, depth);
    return obj;
}

// Builds the prefab's tree first, then lays the instance's own keys over it. A broken prefab
// reference is reported and an empty object takes its place, so the result is not null. forcedName
// is given when a prefab's root is itself an instance: the object must keep the name chosen by the
// outer instance.
std::unique_ptr<SceneObject> ObjectBuilder::buildInstance(const Json& j, const Source& src,
                                                          const std::string& parentPath,
                                                          const std::string& slot,
                                                          const std::string* forcedName, int depth) {
    const Json& prefabKey = j["prefab"];
    bool validName = prefabKey.is_string() && World::validSceneName(prefabKey.get<std::string>());
    std::string prefab = validName ? prefabKey.get<std::string>() : "";
    // Each test runs just when those before it passed, so the library is not asked for an invalid
    // name or for a prefab already being built. The messages wait until the name, and so the path,
    // is known.
    bool cycle =
        validName && std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end();
    bool missing = validName && !cycle && !prefabs_.exists(prefab);
    const Json* prefabRoot = validName && !cycle && !missing ? prefabs_.root(prefab, errors_) : nullptr;

    // The name comes from the first that applies: the outer instance, this object's own "name",
    // the name in the prefab's root, the prefab's own name and, if that is invalid, the slot.
    std::string name;
    if (forcedName)
        name = *forcedName;
    else if (j.contains("name"))
        name = nameOf(j, src, parentPath + "/" + slot, slot, false);
    else if (prefabRoot && prefabRoot->is_object() && prefabRoot->contains("name") &&
             (*prefabRoot)["name"].is_string() && !(*prefabRoot)["name"].get<std::string>().empty())
        name = (*prefabRoot)["name"].get<std::string>();
    else
        name = validName ? prefab : slot;
    std::string path = parentPath + "/" + name;

    if (!validName)
        fail(src, path,
             "prefab: expected a prefab name of letters, digits and _, found " +
                 (prefabKey.is_string() ? inQuotes(prefabKey.get<std::string>()) : jsonKind(prefabKey)));
    if (cycle) {
        // With A holding B and B holding A again, prefabStack_ is [A, B] and the message reads "A
        // -> B -> A".
        std::string chain;
        for (auto& p : prefabStack_) chain += p + " -> ";
        fail(src, path, "prefab: prefab cycle: " + chain + prefab);
    }
    if (missing)
        fail(src, path,
             "prefab: no prefab " + inQuotes(prefab) + " (" + PrefabLibrary::fileLabel(prefab) + ")");

    std::unique_ptr<SceneObject> obj;
    if (prefabRoot && !prefabRoot->is_object()) {
        // Reported against the prefab's file rather than the instance, since that is where the
        // mistake is.
        errors_.push_back(PrefabLibrary::fileLabel(prefab) + ": expected one object as the root, found " +
                          jsonKind(*prefabRoot));
    } else if (prefabRoot) {
        // The prefab's content gets a scope of its own, so its references are resolved apart from
        // those of the file that uses it. The root does not exist yet, but writes queued during
        // the build already need the pointer; prefabRoot is filled in below, before finish() reads
        // it.
        RefScope* scope = &scopes_.emplace_back(RefScope{nullptr, nullptr});
        Source inner{PrefabLibrary::fileLabel(prefab), scope};
        // On the stack just while the prefab's content is built, so two instances side by side are
        // no cycle. The content counts as one level deeper: for an instance at depth 3 the
        // prefab's root is built at 4 and its children at 5.
        prefabStack_.push_back(prefab);
        if (prefabRoot->contains("prefab"))
            obj = buildInstance(*prefabRoot, inner, parentPath, slot, &name, depth + 1);
        else
            obj = buildPlain(*prefabRoot, inner, path, name, depth + 1);
        prefabStack_.pop_back();
        scope->prefabRoot = obj.get();
    }
    if (!obj) obj = std::make_unique<SceneObject>(name);  // stands in so the instance's own keys are checked

    checkKeys(j, src, path, true);
    obj->setName(name);
    // From here the order matters. The instance's keys replace what the prefab set; overrides run
    // before the instance's own components and children are added, so they reach just what the
    // prefab brought.
    applyObjectKeys(j, src, path, *obj);
    if (auto it = j.find("overrides"); it != j.end()) applyOverrides(*it, src, path, *obj);
    addComponents(j, src, path, *obj);
    addChildren(j, src, path, *obj, depth);
    return obj;
}

// Reports each unexpected key but stops nothing; the known keys of the same object are still
// applied.
void ObjectBuilder::checkKeys(const Json& j, const Source& src, const std::string& path, bool instance) {
    for (auto& [key, value] : j.items()) {
        if (!isOneOf(key, kObjectKeys))
            fail(src, path, "unknown key " + inQuotes(key));
        else if (key == "overrides" && !instance)
            fail(src, path, "overrides: only a prefab instance (an object with \"prefab\") takes overrides");
    }
}

// Shared by plain objects, instances and single overrides. An absent key leaves the object's
// current value, which is how an instance keeps what its prefab set. A bad value is reported and
// likewise changes nothing.
void ObjectBuilder::applyObjectKeys(const Json& j, const Source& src, const std::string& path,
                                    SceneObject& obj) {
    auto context = [&](const char* key) {
        ReadContext ctx;
        ctx.errors = &errors_;
        ctx.where = src.file + ": " + path + ": " + key;
        return ctx;
    };
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string() && hasControlCharacter(it->get_ref<const std::string&>()))
            fail(src, path, "tag: " + quotedForMessage(it->get_ref<const std::string&>()) +
                                " may not contain control characters");
        else if (it->is_string() && !it->get<std::string>().empty())
            obj.setTag(it->get<std::string>());
        else
            fail(src, path, "tag: expected a non-empty string, found " + jsonKind(*it));
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // Checked here rather than by the int codec: a huge number must not reach a conversion.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
            obj.setLayer(static_cast<int>(it->get<int64_t>()));
        else
            fail(src, path,
                 "layer: expected a whole number from 0 to 31, found " +
                     (it->is_number() ? it->dump() : jsonKind(*it)));
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            obj.setActiveSilently(it->get<bool>());
        else
            fail(src, path, "active: expected true or false, found " + jsonKind(*it));
    }
    if (auto it = j.find("position"); it != j.end()) {
        glm::vec3 v{0.0f};
        auto ctx = context("position");
        // Read into a local first, so a failed read does not leave the object half changed.
        if (Codec<glm::vec3>::read(*it, v, ctx)) obj.setLocalPosition(v);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        glm::quat q{1, 0, 0, 0};
        auto ctx = context("rotation");
        if (Codec<glm::quat>::read(*it, q, ctx)) obj.setLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        glm::vec3 v{1.0f};
        auto ctx = context("scale");
        if (Codec<glm::vec3>::read(*it, v, ctx)) obj.setLocalScale(v);
    }
}

void ObjectBuilder::addComponents(const Json& j, const Source& src, const std::string& path,
                                  SceneObject& obj) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) {
        fail(src, path, "components: expected a list, found " + jsonKind(*it));
        return;
    }
    // The index goes along for messages, as a component whose type cannot be read has no better
    // name.
    for (size_t i = 0; i < it->size(); ++i) addComponent((*it)[i], src, path, i, obj);
}

void ObjectBuilder::addComponent(const Json& j, const Source& src, const std::string& path, size_t index,
                                 SceneObject& obj) {
    std::string slot = "components[" + std::to_string(index) + "]";
    if (!j.is_object()) {
        fail(src, path, slot + ": expected an object, found " + jsonKind(j));
        return;
    }
    auto typeKey = j.find("type");
    if (typeKey == j.end() || !typeKey->is_string()) {
        fail(src, path, slot + ": type: expected a component type name");
        return;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = registry_.find(typeName);
    // A type can be registered without create; it cannot be built from a file, so it is reported
    // like an unknown one.
    if (!type || !type->create) {
        fail(src, path, slot + ": unknown component type " + inQuotes(typeName));
        return;
    }
    for (auto& [key, value] : j.items())
        if (!isOneOf(key, kComponentKeys)) fail(src, path, typeName + ": unknown key " + inQuotes(key));
    // Created before its fields are looked at, because the queued writes point to it. The fields
    // keep their defaults until finish().
    Component* c = obj.addComponentDetached(registry_.create(typeName));
    if (auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean())
            c->setEnabledSilently(it->get<bool>());
        else
            fail(src, path, typeName + ": enabled: expected true or false, found " + jsonKind(*it));
    }
    if (auto it = j.find("fields"); it != j.end()) gatherFields(*it, src, path, *c, *type);
}

// Checks the field names now and queues the values for finish(); whether a value fits its field
// comes out there. With isOverride set, the values replace earlier ones queued for the same
// component.
void ObjectBuilder::gatherFields(const Json& fields, const Source& src, const std::string& path, Component& c,
                                 const TypeInfo& type, bool isOverride) {
    if (!fields.is_object()) {
        fail(src, path,
             type.name + ": fields: expected an object of field values, found " + jsonKind(fields));
        return;
    }
    if (fields.empty()) return;
    // One message prefix is stored per call and shared by its writes through a pointer, so
    // elements of wheres_ must not move as it grows. An empty object has returned already and
    // stores none.
    const std::string* where = &wheres_.emplace_back(src.file + ": " + path + ": " + type.name);
    for (auto& [key, value] : fields.items()) {
        const FieldInfo* f = type.field(key);
        if (!f) {
            fail(src, path, type.name + "." + printable(key) + ": unknown field (" + fieldList(type) + ")");
            continue;
        }
        record(c, type, *f, value, where, src.scope, isOverride);
    }
}

// Marks the component when the write is an override, so that replacedWrites() can skip components
// that were never overridden.
void ObjectBuilder::record(Component& c, const TypeInfo& type, const FieldInfo& f, const Json& value,
                           const std::string* where, const RefScope* scope, bool isOverride) {
    if (isOverride) overridden_.insert(&c);
    writes_.push_back(FieldWrite{&c, &type, &f, &value, where, scope});
}

// Marks queued writes that a later write to the same component and field makes pointless. If the
// prefab queued "speed" as write 4, its own override as 9 and the outer instance's as 12, then 4
// and 9 are marked and 12 is read. The last one wins because an instance's overrides are queued
// after its prefab's content.
std::vector<bool> ObjectBuilder::replacedWrites() const {
    std::vector<bool> replaced(writes_.size(), false);
    if (overridden_.empty()) return replaced;
    std::unordered_map<FieldKey, size_t, FieldKeyHash> last;
    for (size_t i = 0; i < writes_.size(); ++i) {
        const FieldWrite& w = writes_[i];
        if (!overridden_.count(w.component)) continue;
        // Keyed by field name, not by FieldInfo, so an override made through another type's
        // description still matches a field of the same name.
        auto [it, fresh] = last.try_emplace(FieldKey{w.component, w.field->name}, i);
        if (!fresh) {
            replaced[it->second] = true;  // an override replaces the prefab's value whole
            it->second = i;
        }
    }
    return replaced;
}

void ObjectBuilder::addChildren(const Json& j, const Source& src, const std::string& path, SceneObject& obj,
                                int depth) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
        fail(src, path, "children: expected a list, found " + jsonKind(*it));
        return;
    }
    // A child that could not be built is left out and the rest go on. Slots count positions in the
    // file, so "children[3]" is the fourth entry even if an earlier one was dropped.
    for (size_t i = 0; i < it->size(); ++i)
        if (auto child = build((*it)[i], src, path, "children[" + std::to_string(i) + "]", depth + 1))
            obj.adoptChild(std::move(child));
}

// Each key is a path from the instance's root, with "." for the root itself, and each value holds
// the changes for that object. A path that is badly formed or leads nowhere is reported and the
// next one is tried.
void ObjectBuilder::applyOverrides(const Json& overrides, const Source& src, const std::string& path,
                                   SceneObject& root) {
    if (!overrides.is_object()) {
        fail(src, path, "overrides: expected an object of paths, found " + jsonKind(overrides));
        return;
    }
    PathWalker walker;  // fresh: the tree is still growing
    for (auto& [relative, change] : overrides.items()) {
        if (std::string why = addressProblem(relative, "an override path"); !why.empty()) {
            fail(src, path, "overrides: " + why);
            continue;
        }
        std::string where = "overrides[" + inQuotes(relative) + "]";
        std::string error;
        SceneObject* target = relative == "." ? &root : walker.walk(root, relative, error);
        if (!target) {
            fail(src, path, where + ": " + error);
            continue;
        }
        // Messages past this point name the changed object: for path "Yard/Car" and key "Wheel"
        // that is "Yard/Car/Wheel".
        std::string targetPath = relative == "." ? path : path + "/" + relative;
        if (!change.is_object()) {
            fail(src, targetPath, where + ": expected an object, found " + jsonKind(change));
            continue;
        }
        for (auto& [key, value] : change.items())
            if (!isOneOf(key, kOverrideKeys)) fail(src, targetPath, where + ": unknown key " + inQuotes(key));
        applyObjectKeys(change, src, targetPath, *target);
        if (auto enabled = change.find("enabled"); enabled != change.end())
            overrideEnabled(*enabled, src, targetPath, *target);
        auto fields = change.find("fields");
        if (fields == change.end()) continue;
        if (!fields->is_object()) {
            fail(src, targetPath,
                 "fields: expected an object of component types, found " + jsonKind(*fields));
            continue;
        }
        for (auto& [typeName, values] : fields->items())
            if (Component* c = overriddenComponent(typeName, "fields", src, targetPath, *target))
                gatherFields(values, src, targetPath, *c, *registry_.find(typeName), true);
    }
}

// Finds the component an override means: the first on the object for which the type's isInstance
// holds, so of two alike just the first can be reached. create is not needed, as nothing is built.
// key appears in the messages alone.
Component* ObjectBuilder::overriddenComponent(const std::string& typeName, const char* key, const Source& src,
                                              const std::string& path, SceneObject& target) {
    const TypeInfo* type = registry_.find(typeName);
    if (!type || !type->isInstance) {
        fail(src, path, std::string(key) + ": unknown component type " + inQuotes(typeName));
        return nullptr;
    }
    for (auto& comp : target.components())
        if (type->isInstance(comp.get())) return comp.get();
    fail(src, path, std::string(key) + ": the object has no " + typeName + " to override");
    return nullptr;
}

// "enabled": { "CheckHealth": true } switches the first component of that type on or off.
void ObjectBuilder::overrideEnabled(const Json& enabled, const Source& src, const std::string& path,
                                    SceneObject& target) {
    if (!enabled.is_object()) {
        fail(src, path, "enabled: expected an object of component types, found " + jsonKind(enabled));
        return;
    }
    for (auto& [typeName, value] : enabled.items()) {
        if (!value.is_boolean()) {
            fail(src, path, "enabled." + printable(typeName) + ": expected true or false, found " + jsonKind(value));
            continue;
        }
        // Applied at once rather than queued, so with nested instances the outer one, which runs
        // later, has the last word.
        if (Component* c = overriddenComponent(typeName, "enabled", src, path, target))
            c->setEnabledSilently(value.get<bool>());
    }
}

// Call once, after the last build(). Values are read in the order they were queued, and references
// are put aside until the reading is done, so they resolve against the finished tree and their
// errors follow the reading errors.
void ObjectBuilder::finish() {
    std::vector<PendingRef> refs;
    const RefScope* scope = nullptr;
    const std::string* where = nullptr;
    ReadContext ctx;
    ctx.errors = &errors_;
    // Captures scope by reference, so each request is stored with the scope of the write being
    // read at that moment; scope must therefore be set before read() is called.
    ctx.reference = [&refs, &scope](RefRequest request, const std::string& at) {
        refs.push_back(PendingRef{std::move(request), at, scope});
    };
    std::vector<bool> replaced = replacedWrites();
    for (size_t i = 0; i < writes_.size(); ++i) {
        // A replaced value is not read at all, so neither a mistake in it nor a reference it holds
        // is reported.
        if (replaced[i]) continue;
        const FieldWrite& w = writes_[i];
        // Writes from one gatherFields() call share a prefix pointer, so comparing pointers avoids
        // copying the same string again for each field.
        if (w.where != where) ctx.where = *(where = w.where);
        ctx.field = w.field->name;
        scope = w.scope;
        w.field->read(w.type->self(w.component), *w.value, ctx);
    }
    ReferenceResolver resolver(registry_);
    for (auto& r : refs) resolver.resolve(r, errors_);
}

}  // namespace wg
