#pragma once
// Changes one value of a JSON text and leaves every other byte as it was: a designer's file keeps
// its key order, its line breaks and its indentation, so a diff of the saved file shows only the
// change. A new key goes after its object's last one, laid out as its neighbours are.
#include <string>
#include <vector>

#include "engine/reflect/type_info.h"

namespace wg {

// One step down a JSON document: an object's key or an array's index.
struct JsonStep {
    std::string key;
    size_t index = 0;
    bool isIndex = false;
    static JsonStep at(size_t i) { return {"", i, true}; }
    static JsonStep of(std::string k) { return {std::move(k), 0, false}; }
};

// The text of a value as the project's files write numbers: whole numbers without a point, and a
// number that a float holds exactly in its shortest form (0.8, not 0.800000011920929).
std::string jsonNumberText(const Json& number);

class JsonTextEdit {
  public:
    // The text must be one well-formed JSON value (read and checked before).
    explicit JsonTextEdit(std::string text);
    const std::string& text() const { return text_; }

    // Sets the value at path. Missing keys along the path are added as objects; an index past an
    // array's end, or a step into something that is not an object or an array, is refused with
    // the reason in error.
    bool set(const std::vector<JsonStep>& path, const Json& value, std::string& error);

  private:
    struct Member {
        std::string key;
        size_t keyBegin, valueBegin, valueEnd;
    };
    size_t skipSpace(size_t i) const;
    size_t valueEnd(size_t i) const;
    size_t stringEnd(size_t open) const;
    std::vector<Member> members(size_t objectBegin) const;
    std::vector<std::pair<size_t, size_t>> elements(size_t arrayBegin) const;
    std::string lineIndent(size_t at) const;
    std::string print(const Json& v, bool multiLine, const std::string& indent) const;
    void addMember(size_t objectBegin, const std::string& key, const Json& value);
    void assign(size_t at, const Json& value);

    std::string text_;
    std::string unit_;  // one level of indentation, as the file indents
};

}  // namespace wg
