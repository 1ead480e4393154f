#pragma once
// Writes a component field edited in the running game back to the file it comes from, in that
// file's own layout (JsonTextEdit), so that the next load, and a diff, show just that change.
//
// The file is the one that decides the value for that object: the outermost override of the field
// (a scene's or an enclosing prefab's "overrides"), else the file that writes the component's
// fields: the scene's object itself, or, for an object of a prefab instance, the prefab (the
// innermost one, for prefabs within prefabs), so every instance of it gets the change.
#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/scenefile/json_text_edit.h"

namespace wg {

struct FieldPlace {
    std::string file;  // below the assets folder: "scenes/Main.json", "prefabs/Ranger.json"
    std::vector<JsonStep> steps;  // to the field's value, or to where it will be added
    bool written = false;         // the file already writes the field
    std::string error;            // when the field has no place in the files
};

// Where the field of the first component of that type on the object at objectPath ("/A/B") of
// the scene is decided.
FieldPlace findFieldPlace(const std::string& assetsDir, const std::string& sceneName,
                          const std::string& objectPath, const std::string& type, const std::string& field);

// What of a field's value an edit changed, to be saved: of a record, only the members that differ
// (so the type's defaults the file leaves out stay out of it), member by member down records and
// lists of the same length; anything else whole. A record edited back to where it was gives {}.
Json changedPart(const Json& before, const Json& now);

struct FieldSave {
    std::string file;   // the file written, below the assets folder
    std::string error;  // empty when it was written
};

// Writes value to the field's place; the file is left as it was when anything fails.
FieldSave saveField(const std::string& assetsDir, const std::string& sceneName, const std::string& objectPath,
                    const std::string& type, const std::string& field, const Json& value);

// Saves an edit of a field from what it was to what it is: only its changedPart where the file
// already writes the field (or for a record it leaves out, whose other members then keep their
// defaults); the whole value otherwise. Nothing is written when nothing changed.
FieldSave saveFieldChange(const std::string& assetsDir, const std::string& sceneName,
                          const std::string& objectPath, const std::string& type, const std::string& field,
                          const Json& before, const Json& now);

}  // namespace wg
