/*
 * Edits JSON as raw text by byte offsets, so what an edit does not touch keeps its bytes. set()
 * follows the path by scanning the text; a value that exists goes to assign(), a missing key to
 * addMember(), and both lay new text out with print() in the style found around it. No parse tree
 * is kept between calls, so an offset taken before an edit afterwards holds just for text in front
 * of that edit. The scanners check little and rely on the well-formed text the constructor asks
 * for.
 */
#include "engine/scenefile/json_text_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wg {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The file's own indentation step: the leading spaces of its first indented line (two when none).
std::string indentUnit(const std::string& text) {
    size_t line = text.find('\n');
    while (line != std::string::npos) {
        size_t i = line + 1, n = 0;
        while (i + n < text.size() && (text[i + n] == ' ' || text[i + n] == '\t')) ++n;
        // A line of nothing but spaces is passed over, as it says nothing about nesting. The
        // characters are copied as they stand, so a tab-indented file gets tabs.
        if (n > 0 && i + n < text.size() && text[i + n] != '\n') return text.substr(i, n);
        line = text.find('\n', i);
    }
    return "  ";
}

}  // namespace

// Tries 1 to 17 significant digits and returns the first text that reads back as the number. The
// float nearest 0.1 is 0.100000001490116 as a double; one digit gives "0.1", which is the same
// float, so that is written. A double that no float equals must read back exactly.
std::string jsonNumberText(const Json& number) {
    if (!number.is_number_float()) return number.dump();
    double d = number.get<double>();
    // Infinity and NaN have no JSON form; dump() writes them as null.
    if (!std::isfinite(d)) return number.dump();
    // Below 1e15 a whole double is exact and fits a long long, so 3.0 becomes "3". Larger ones go
    // through the loop, where 1e20 becomes "1e+20".
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    // A float held exactly is written as the shortest text that reads back as that float.
    bool fromFloat = static_cast<double>(static_cast<float>(d)) == d;
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        double back = std::strtod(buf, nullptr);
        if (back == d || (fromFloat && static_cast<float>(back) == static_cast<float>(d))) return buf;
    }
    return number.dump();
}

JsonTextEdit::JsonTextEdit(std::string text) : text_(std::move(text)), unit_(indentUnit(text_)) {}

size_t JsonTextEdit::skipSpace(size_t i) const {
    while (i < text_.size() && isSpace(text_[i])) ++i;
    return i;
}

// Takes the offset of the opening quote and returns the one just past the closing quote. A
// backslash skips the character after it, so an escaped quote does not end the string.
size_t JsonTextEdit::stringEnd(size_t open) const {
    for (size_t i = open + 1; i < text_.size(); ++i) {
        if (text_[i] == '\\')
            ++i;
        else if (text_[i] == '"')
            return i + 1;
    }
    return text_.size();
}

// The offset just past the value that starts at i. One depth counter serves both kinds of bracket,
// which is enough because well-formed text pairs them correctly.
size_t JsonTextEdit::valueEnd(size_t i) const {
    if (i >= text_.size()) return i;
    char c = text_[i];
    if (c == '"') return stringEnd(i);
    if (c == '{' || c == '[') {
        int depth = 0;
        for (size_t j = i; j < text_.size(); ++j) {
            char d = text_[j];
            if (d == '"') {
                // Strings are jumped whole, so a bracket inside one is not counted. The step back
                // by one makes up for the loop's own ++j.
                j = stringEnd(j) - 1;
            } else if (d == '{' || d == '[') {
                ++depth;
            } else if (d == '}' || d == ']') {
                if (--depth == 0) return j + 1;
            }
        }
        return text_.size();
    }
    while (i < text_.size() && !isSpace(text_[i]) && text_[i] != ',' && text_[i] != '}' && text_[i] != ']') ++i;
    return i;
}

// Lists the members of the object whose "{" is at objectBegin, in text order. The offsets go stale
// once text_ changes at or before them, so callers scan again after an edit.
std::vector<JsonTextEdit::Member> JsonTextEdit::members(size_t objectBegin) const {
    std::vector<Member> out;
    size_t i = skipSpace(objectBegin + 1);
    while (i < text_.size() && text_[i] == '"') {
        Member m;
        m.keyBegin = i;
        size_t keyEnd = stringEnd(i);
        // Parsing the key decodes its escapes, so it compares equal to a plain key however the
        // file spells it.
        m.key = Json::parse(text_.substr(i, keyEnd - i)).get<std::string>();
        i = skipSpace(skipSpace(keyEnd) + 1);  // past the colon
        m.valueBegin = i;
        m.valueEnd = valueEnd(i);
        out.push_back(m);
        i = skipSpace(m.valueEnd);
        if (i < text_.size() && text_[i] == ',') i = skipSpace(i + 1);
    }
    return out;
}

std::vector<std::pair<size_t, size_t>> JsonTextEdit::elements(size_t arrayBegin) const {
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = skipSpace(arrayBegin + 1);
    while (i < text_.size() && text_[i] != ']') {
        size_t end = valueEnd(i);
        out.emplace_back(i, end);
        i = skipSpace(end);
        if (i < text_.size() && text_[i] == ',') i = skipSpace(i + 1);
    }
    return out;
}

// The indentation of the line that holds at, even when at is in mid-line: for the "[" of an
// indented "position": [ it is the spaces before "position".
std::string JsonTextEdit::lineIndent(size_t at) const {
    size_t start = text_.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    size_t n = 0;
    while (start + n < text_.size() && (text_[start + n] == ' ' || text_[start + n] == '\t')) ++n;
    return text_.substr(start, n);
}

// Multi-line values put each element on a line of its own, one step in from indent (the line the
// value starts on); single-line ones read "[1, 2]" and "{ "a": 1 }", as the compact files write them.
std::string JsonTextEdit::print(const Json& v, bool multiLine, const std::string& indent) const {
    if (v.is_number()) return jsonNumberText(v);
    if (!v.is_array() && !v.is_object()) return v.dump();
    if (v.empty()) return v.is_array() ? "[]" : "{}";
    const std::string inner = indent + unit_;
    std::string out = v.is_array() ? "[" : (multiLine ? "{" : "{ ");
    bool first = true;
    auto item = [&](const std::string* key, const Json& value) {
        if (!first) out += multiLine ? "," : ", ";
        first = false;
        if (multiLine) out += "\n" + inner;
        // dump() adds the quotes and escapes a key needs.
        if (key) out += Json(*key).dump() + ": ";
        out += print(value, multiLine, inner);
    };
    if (v.is_array())
        for (const Json& e : v) item(nullptr, e);
    else
        for (auto it = v.begin(); it != v.end(); ++it) item(&it.key(), it.value());
    if (multiLine) out += "\n" + indent;
    out += v.is_array() ? "]" : (multiLine ? "}" : " }");
    return out;
}

void JsonTextEdit::addMember(size_t objectBegin, const std::string& key, const Json& value) {
    std::vector<Member> ms = members(objectBegin);
    if (ms.empty()) {
        // An empty object has no neighbours to copy, so it is replaced from brace to brace with
        // the one-line form, even if it spanned lines.
        size_t end = valueEnd(objectBegin);
        std::string shown = "{ " + Json(key).dump() + ": " + print(value, false, "") + " }";
        text_.replace(objectBegin, end - objectBegin, shown);
        return;
    }
    // A line break between "{" and the first key marks the one-key-per-line layout. When there is
    // no break, find() gives npos, the largest size_t, and the test is false.
    bool multiLine = text_.find('\n', objectBegin) < ms.front().keyBegin;
    const Member& last = ms.back();
    std::string indent = lineIndent(last.keyBegin);
    std::string added = multiLine ? ",\n" + indent : ", ";
    added += Json(key).dump() + ": " + print(value, multiLine, indent);
    // Inserted straight after the last value, so the space or line break before "}" still precedes
    // it.
    text_.insert(last.valueEnd, added);
}

bool JsonTextEdit::set(const std::vector<JsonStep>& path, const Json& value, std::string& error) {
    size_t at = skipSpace(0);
    // Refusals return before the text is edited, so a failed set() leaves it as it was. An empty
    // path skips the loop and assigns the whole document.
    for (size_t s = 0; s < path.size(); ++s) {
        const JsonStep& step = path[s];
        char c = at < text_.size() ? text_[at] : '\0';
        if (step.isIndex) {
            if (c != '[') {
                error = "step [" + std::to_string(step.index) + "] is not into a list";
                return false;
            }
            auto es = elements(at);
            if (step.index >= es.size()) {
                error = "index " + std::to_string(step.index) + " is past the list's end";
                return false;
            }
            at = es[step.index].first;
            continue;
        }
        if (c != '{') {
            error = "key \"" + step.key + "\" is not into an object";
            return false;
        }
        bool found = false;
        for (const Member& m : members(at))
            if (m.key == step.key) {
                at = m.valueBegin;
                found = true;
                break;
            }
        if (found) continue;
        // The keys still missing become nested objects around the value.
        Json nested = value;
        // Wraps from the last key inwards to s + 1: for path a, b, c with value 5 and "a" missing,
        // nested becomes {"c": 5}, then {"b": {"c": 5}}, and is added under "a".
        for (size_t k = path.size(); k-- > s + 1;) {
            if (path[k].isIndex) {
                error = "index " + std::to_string(path[k].index) + " below a missing key \"" + step.key + "\"";
                return false;
            }
            nested = Json::object({{path[k].key, nested}});
        }
        addMember(at, step.key, nested);
        return true;
    }
    assign(at, value);
    return true;
}

// Changes only what differs: an object member by member (its key order kept), a list of the same
// length element by element, anything else whole.
void JsonTextEdit::assign(size_t at, const Json& value) {
    size_t end = valueEnd(at);
    Json old = Json::parse(text_.substr(at, end - at), nullptr, false);
    // Numbers compare by value, so a 1.0 in the file stays when the new value is 1.
    if (!old.is_discarded() && old == value) return;
    if (old.is_object() && value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool found = false;
            // Members are scanned again for each key, since the edit before may have moved them;
            // at itself stays put because edits fall behind it. A key that value lacks is left in
            // the text.
            for (const Member& m : members(at))
                if (m.key == it.key()) {
                    assign(m.valueBegin, it.value());
                    found = true;
                    break;
                }
            if (!found) addMember(at, it.key(), it.value());
        }
        return;
    }
    if (old.is_array() && value.is_array() && old.size() == value.size()) {
        auto es = elements(at);
        // Back to front, so a change of length does not move elements still to come: in [1, 2] to
        // [10, 20], writing 20 first leaves the offset of 1 valid.
        for (size_t i = es.size(); i-- > 0;) assign(es[i].first, value[i]);
        return;
    }
    bool multiLine = text_.find('\n', at) < end;
    text_.replace(at, end - at, print(value, multiLine, lineIndent(at)));
}

}  // namespace wg
