/*
 * Finds which file decides a component field's value and edits that file's text. PlaceFinder walks
 * from the scene file down the object's path, crossing into prefab files, and yields a FieldPlace:
 * a file, the steps to the value inside it, and whether the field is written there already.
 * saveField and saveFieldChange look the place up first, then hand it to writeAt, which reads the
 * file again, edits it, checks the result and swaps it in. Failures travel as text in the error
 * members, and an empty error means success.
 */
#include "engine/scenefile/field_saver.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <span>

#include "engine/scenefile/json_text.h"
#include "engine/scenefile/prefab_library.h"

namespace wg {

namespace {

constexpr int kMaxPrefabDepth = 64;  // deeper than any real nesting; stops a prefab that holds itself

// Empty parts are dropped: "/A//B/" gives A and B, while "/" gives nothing, which inScene refuses.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') {
            ++i;
            continue;
        }
        size_t end = path.find('/', i);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(i, end - i));
        i = end;
    }
    return parts;
}

// Takes its steps by value, so the caller's own path stays as it was for the next place it tries.
std::vector<JsonStep> plus(std::vector<JsonStep> steps, std::initializer_list<JsonStep> more) {
    steps.insert(steps.end(), more);
    return steps;
}

// Gives null both for a missing key and for a value that is no object, so lookups can be chained.
// The pointer refers into j and lasts no longer than it does.
const Json* member(const Json& j, const std::string& key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Walks the files from the scene inwards, down the object's path, into prefab instances.
class PlaceFinder {
  public:
    PlaceFinder(std::string assetsDir, std::string type, std::string field)
        : assets_(std::move(assetsDir)), type_(std::move(type)), field_(std::move(field)) {}

    // Among objects of the same name the first in the file is taken, and its result is final even
    // when it is an error.
    FieldPlace inScene(const std::string& sceneName, const std::string& objectPath) {
        const std::string label = "scenes/" + sceneName + ".json";
        std::vector<std::string> parts = splitPath(objectPath);
        if (parts.empty()) return failed("\"" + objectPath + "\" is not an object path");
        const Json* doc = load(label);
        if (!doc) return failed(error_);
        if (const Json* objects = member(*doc, "objects"); objects && objects->is_array())
            for (size_t i = 0; i < objects->size(); ++i)
                if (nameOf((*objects)[i], 0) == parts[0])
                    return inObject(label, {JsonStep::of("objects"), JsonStep::at(i)}, (*objects)[i],
                                    std::span(parts).subspan(1), 0);
        return failed(label + ": no object /" + parts[0] + " (it was not loaded from the scene file)");
    }

  private:
    FieldPlace failed(std::string why) {
        FieldPlace p;
        p.error = std::move(why);
        return p;
    }

    // Parses a file once per finder. The walk holds references into these documents while it loads
    // more of them, which works because a std::map does not move its elements on insertion. On
    // failure error_ keeps the first message for the caller to report.
    const Json* load(const std::string& label) {
        if (auto it = docs_.find(label); it != docs_.end()) return &it->second;
        std::vector<std::string> errors;
        std::optional<std::string> text = readTextFile((std::filesystem::path(assets_) / label).string(), label, errors);
        std::optional<Json> doc = text ? parseJsonText(*text, label, errors) : std::nullopt;
        if (!doc) {
            error_ = errors.empty() ? label + ": cannot be read" : errors.front();
            return nullptr;
        }
        return &docs_.emplace(label, std::move(*doc)).first->second;
    }

    // Sets label to the prefab's file, so that places and messages from there on name that file
    // and not the one holding the instance.
    const Json* prefabRoot(const Json& obj, std::string& label) {
        const Json* name = member(obj, "prefab");
        if (!name || !name->is_string()) return nullptr;
        label = PrefabLibrary::fileLabel(name->get<std::string>());
        return load(label);
    }

    // An object's name: its own, or, for a prefab instance without one, its prefab root's.
    std::string nameOf(const Json& obj, int depth) {
        if (const Json* n = member(obj, "name"); n && n->is_string()) return n->get<std::string>();
        std::string label;
        // The depth limit ends the search for a prefab whose unnamed root is an instance of
        // itself; the name is then empty.
        const Json* root = depth < kMaxPrefabDepth ? prefabRoot(obj, label) : nullptr;
        return root ? nameOf(*root, depth + 1) : "";
    }

    // Needs a non-empty rest. An empty result means that no child here has the name, so the caller
    // may look elsewhere; once a name matches, the answer is final, error or not.
    std::optional<FieldPlace> inChildren(const std::string& label, const std::vector<JsonStep>& steps,
                                         const Json& obj, std::span<const std::string> rest, int depth) {
        const Json* children = member(obj, "children");
        if (!children || !children->is_array()) return std::nullopt;
        for (size_t i = 0; i < children->size(); ++i)
            if (nameOf((*children)[i], depth) == rest[0])
                return inObject(label, plus(steps, {JsonStep::of("children"), JsonStep::at(i)}), (*children)[i],
                                rest.subspan(1), depth);
        return std::nullopt;
    }

    // Takes the first component of the type. The steps run through "fields" to the field even when
    // the file has neither, and written tells the two cases apart.
    std::optional<FieldPlace> inComponents(const std::string& label, const std::vector<JsonStep>& steps,
                                           const Json& obj) {
        const Json* components = member(obj, "components");
        if (!components || !components->is_array()) return std::nullopt;
        for (size_t k = 0; k < components->size(); ++k) {
            const Json& c = (*components)[k];
            const Json* type = member(c, "type");
            if (!type || *type != type_) continue;
            FieldPlace p;
            p.file = label;
            p.steps = plus(steps, {JsonStep::of("components"), JsonStep::at(k), JsonStep::of("fields"),
                                   JsonStep::of(field_)});
            const Json* fields = member(c, "fields");
            p.written = fields && member(*fields, field_);
            return p;
        }
        return std::nullopt;
    }

    // Resolves rest, the names still to go below obj. For a prefab instance the order matters: an
    // override here, then children written on the instance, then the prefab itself, and last the
    // instance's own components. For a plain object it is children while names remain, then
    // components.
    FieldPlace inObject(const std::string& label, const std::vector<JsonStep>& steps, const Json& obj,
                        std::span<const std::string> rest, int depth) {
        if (depth > kMaxPrefabDepth) return failed(label + ": prefabs nest deeper than " + std::to_string(kMaxPrefabDepth));
        std::string prefabLabel;
        if (member(obj, "prefab")) {
            // An override written here wins over everything inside the prefab.
            std::string rel;
            // Overrides are keyed by the path below the instance: the names Body and Arm give
            // "Body/Arm", and no names give ".", the instance's root.
            for (const std::string& part : rest) rel += (rel.empty() ? "" : "/") + part;
            if (rel.empty()) rel = ".";
            const Json* o = member(obj, "overrides");
            const Json* target = o ? member(*o, rel) : nullptr;
            const Json* fields = target ? member(*target, "fields") : nullptr;
            const Json* ofType = fields ? member(*fields, type_) : nullptr;
            if (ofType && member(*ofType, field_)) {
                FieldPlace p;
                p.file = label;
                p.steps = plus(steps, {JsonStep::of("overrides"), JsonStep::of(rel), JsonStep::of("fields"),
                                       JsonStep::of(type_), JsonStep::of(field_)});
                p.written = true;
                return p;
            }
            if (!rest.empty())
                if (auto p = inChildren(label, steps, obj, rest, depth)) return *p;
            const Json* root = prefabRoot(obj, prefabLabel);
            if (!root) return failed(error_);
            // The steps start empty because they now count from the top of the prefab's file. rest
            // is passed on whole, since the prefab's root stands for the instance itself and uses
            // up no name.
            FieldPlace inner = inObject(prefabLabel, {}, *root, rest, depth + 1);
            // With names left, the prefab's answer stands even as an error. With none left, an
            // error may just mean that the prefab lacks the component, so the instance's own are
            // tried; if they lack it too, the prefab's error is returned.
            if (inner.error.empty() || !rest.empty()) return inner;
            // The instance's own components come after the prefab's.
            if (auto p = inComponents(label, steps, obj)) return *p;
            return inner;
        }
        if (!rest.empty()) {
            if (auto p = inChildren(label, steps, obj, rest, depth)) return *p;
            return failed(label + ": no object " + rest[0] + " where the path goes");
        }
        if (auto p = inComponents(label, steps, obj)) return *p;
        return failed(label + ": the object has no " + type_ + " in the file");
    }

    std::string assets_, type_, field_;
    std::map<std::string, Json> docs_;
    std::string error_;
};

}  // namespace

Json changedPart(const Json& before, const Json& now) {
    if (before.is_object() && now.is_object()) {
        Json part = Json::object();
        // From {"a":1,"b":2} to {"a":1,"b":3} gives {"b":3}: equal members are skipped, new ones
        // are taken whole and changed ones are compared further down.
        for (auto it = now.begin(); it != now.end(); ++it) {
            auto was = before.find(it.key());
            if (was == before.end())
                part[it.key()] = it.value();
            else if (*was != it.value())
                part[it.key()] = changedPart(*was, it.value());
        }
        return part;
    }
    if (before.is_array() && now.is_array() && before.size() == now.size()) {
        Json part = Json::array();
        // Items are kept even when equal, so that positions still match. An unchanged record
        // becomes {} and an unchanged number stays itself: [{"x":1},5] to [{"x":1},6] gives
        // [{},6].
        for (size_t i = 0; i < now.size(); ++i) part.push_back(changedPart(before[i], now[i]));
        return part;
    }
    return now;
}

// A new finder for each call, so its cached documents never outlive one lookup and later edits to
// the files are seen.
FieldPlace findFieldPlace(const std::string& assetsDir, const std::string& sceneName,
                          const std::string& objectPath, const std::string& type, const std::string& field) {
    return PlaceFinder(assetsDir, type, field).inScene(sceneName, objectPath);
}

namespace {

FieldSave writeAt(const std::string& assetsDir, const FieldPlace& place, const Json& value);

}  // namespace

FieldSave saveField(const std::string& assetsDir, const std::string& sceneName, const std::string& objectPath,
                    const std::string& type, const std::string& field, const Json& value) {
    FieldPlace place = findFieldPlace(assetsDir, sceneName, objectPath, type, field);
    if (!place.error.empty()) return FieldSave{"", place.error};
    return writeAt(assetsDir, place, value);
}

FieldSave saveFieldChange(const std::string& assetsDir, const std::string& sceneName,
                          const std::string& objectPath, const std::string& type, const std::string& field,
                          const Json& before, const Json& now) {
    FieldPlace place = findFieldPlace(assetsDir, sceneName, objectPath, type, field);
    if (!place.error.empty()) return FieldSave{"", place.error};
    // Compared after the lookup, so a field without a place is reported even when its value did
    // not change.
    if (before == now) return FieldSave{place.file, ""};
    // A list the file leaves out is saved whole, since changedPart would cut its records down to
    // their changed members and the file has nothing to supply the rest.
    bool partial = place.written || (before.is_object() && now.is_object());
    return writeAt(assetsDir, place, partial ? changedPart(before, now) : now);
}

namespace {

// Works on the text as it is on disk now, not on the finder's parsed copy. The file name is set
// from the start, so callers must go by error, not file, to know whether the save worked.
FieldSave writeAt(const std::string& assetsDir, const FieldPlace& place, const Json& value) {
    FieldSave out;
    out.file = place.file;
    const std::filesystem::path path = std::filesystem::path(assetsDir) / place.file;
    std::vector<std::string> errors;
    std::optional<std::string> text = readTextFile(path.string(), place.file, errors);
    if (!text) {
        out.error = errors.empty() ? place.file + ": cannot be read" : errors.front();
        return out;
    }
    if (!parseJsonText(*text, place.file, errors)) {  // changed since it was looked at
        // A successful read adds no error and a failed parse adds one, so front() exists and is
        // the parser's message.
        out.error = errors.front();
        return out;
    }
    JsonTextEdit edit(*text);
    if (std::string why; !edit.set(place.steps, value, why)) {
        out.error = place.file + ": " + why;
        return out;
    }
    // The edited text must read back, with a value where it was put, before it replaces the file.
    std::optional<Json> written = parseJsonText(edit.text(), place.file, errors);
    // Turns the steps into a pointer such as /objects/2/components/0/fields/speed. Keys are added
    // as single tokens, so an override key like "Body/Arm" stays one step instead of being split
    // at its slash.
    Json::json_pointer pointer;
    for (const JsonStep& step : place.steps)
        pointer = step.isIndex ? pointer / step.index : pointer / step.key;
    if (!written || !written->contains(pointer)) {
        out.error = place.file + ": the edit would not read back; the file is left as it was";
        return out;
    }
    // Written beside the file and moved over it, so a failed write leaves the old file whole.
    const std::filesystem::path temp = path.string() + ".saving";
    {
        // Binary mode, as in readTextFile, keeps the file's line endings. The enclosing block
        // closes the stream before the rename, which on Windows can fail while the file is open.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << edit.text();
        // Flushing here brings out errors from buffered writes, such as a full disk, while the old
        // file is still in place.
        if (!f.flush()) {
            out.error = place.file + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return out;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) out.error = place.file + ": cannot be replaced (" + ec.message() + ")";
    return out;
}

}  // namespace

}  // namespace wg
