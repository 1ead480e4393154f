#include "engine/scenefile/json_text.h"

#include <fstream>
#include <sstream>

namespace wg {

TextPosition positionOf(std::string_view text, size_t byteOffset) {
    TextPosition p;
    size_t end = std::min(byteOffset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

namespace {

// Values copied whole (a field of any JSON value) are copied recursively, so the depth of a
// document is bounded while it is read.
constexpr size_t kMaxJsonDepth = 256;

// nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the position is given separately, so only the explanation is kept.
std::string explanation(const std::string& what) {
    size_t colon = what.find(": ");
    if (colon != std::string::npos) return what.substr(colon + 2);
    size_t bracket = what.find("] ");  // "[json.exception.out_of_range.406] number overflow ..."
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Offsets of the structure of a JSON text that the reader's events do not carry: the n-th opening
// bracket and the n-th object key (both from 0), found by walking the text outside strings. Only
// asked for after the reader stopped there, so the text up to that point is well formed.
class StructureScan {
  public:
    explicit StructureScan(std::string_view text) : text_(text) {}

    size_t nthOpening(size_t n) const {
        size_t seen = 0;
        return walk([&](size_t at, bool isString) { return !isString && seen++ == n ? at : npos; });
    }
    size_t nthKey(size_t n) const {
        size_t seen = 0;
        return walk([&](size_t at, bool isString) {
            return isString && followedByColon(at) && seen++ == n ? at : npos;
        });
    }

  private:
    static constexpr size_t npos = std::string_view::npos;

    // Calls visit(offset, isString) for each opening bracket and each string start; stops at the
    // first offset visit returns.
    template <class Visit>
    size_t walk(Visit visit) const {
        for (size_t i = 0; i < text_.size(); ++i) {
            char c = text_[i];
            if (c == '[' || c == '{') {
                if (size_t hit = visit(i, false); hit != npos) return hit;
            } else if (c == '"') {
                if (size_t hit = visit(i, true); hit != npos) return hit;
                i = stringEnd(i);
            }
        }
        return npos;
    }
    size_t stringEnd(size_t open) const {
        for (size_t i = open + 1; i < text_.size(); ++i) {
            if (text_[i] == '\\')
                ++i;
            else if (text_[i] == '"')
                return i;
        }
        return text_.size();
    }
    bool followedByColon(size_t open) const {
        for (size_t i = stringEnd(open) + 1; i < text_.size(); ++i) {
            char c = text_[i];
            if (c == ':') return true;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
        }
        return false;
    }

    std::string_view text_;
};

// Builds the document from the reader's events, as nlohmann's own builder does, and also refuses
// what that builder lets through: nesting past the limit, and a key given twice in one object
// (the builder keeps the last silently, so a designer's earlier line would be lost).
class CheckedDocumentBuilder {
  public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    enum class Stop { None, Syntax, TooDeep, DuplicateKey };

    explicit CheckedDocumentBuilder(Json& root) : root_(root) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(number_integer_t v) { return value(v); }
    bool number_unsigned(number_unsigned_t v) { return value(v); }
    bool number_float(number_float_t v, const string_t&) { return value(v); }
    bool string(string_t& v) { return value(std::move(v)); }
    bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }

    bool start_object(size_t) { return open(Json::value_t::object); }
    bool start_array(size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& k) {
        auto& members = stack_.back()->get_ref<Json::object_t&>();
        auto [it, fresh] = members.try_emplace(k, nullptr);
        if (!fresh) {
            stop_ = Stop::DuplicateKey;
            duplicate_ = k;
            return false;
        }
        ++keys_;
        member_ = &it->second;
        return true;
    }

    bool parse_error(size_t position, const std::string&, const Json::exception& e) {
        stop_ = Stop::Syntax;
        errorPosition_ = position;
        message_ = explanation(e.what());
        return false;
    }

    Stop stop() const { return stop_; }
    size_t keys() const { return keys_; }
    size_t openings() const { return openings_; }
    size_t errorPosition() const { return errorPosition_; }
    const std::string& message() const { return message_; }
    const std::string& duplicate() const { return duplicate_; }

  private:
    template <class V>
    Json* place(V&& v) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *member_ = Json(std::forward<V>(v));
        return member_;
    }
    template <class V>
    bool value(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(Json::value_t kind) {
        if (stack_.size() >= kMaxJsonDepth) {
            stop_ = Stop::TooDeep;
            return false;
        }
        ++openings_;
        stack_.push_back(place(kind));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> stack_;
    Json* member_ = nullptr;
    Stop stop_ = Stop::None;
    size_t keys_ = 0;
    size_t openings_ = 0;
    size_t errorPosition_ = 0;
    std::string message_;
    std::string duplicate_;
};

std::string at(const std::string& fileLabel, std::string_view text, size_t offset) {
    TextPosition p = positionOf(text, offset);
    return fileLabel + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, const std::string& fileLabel,
                                  std::vector<std::string>& errors) {
    Json doc;
    CheckedDocumentBuilder builder(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        errors.push_back(fileLabel + ": malformed JSON: " + explanation(e.what()));
        return std::nullopt;
    }
    if (ok) return doc;
    StructureScan scan(text);
    switch (builder.stop()) {
        case CheckedDocumentBuilder::Stop::TooDeep:
            errors.push_back(at(fileLabel, text, scan.nthOpening(builder.openings())) +
                             "malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            break;
        case CheckedDocumentBuilder::Stop::DuplicateKey:
            errors.push_back(at(fileLabel, text, scan.nthKey(builder.keys())) + "duplicate key " +
                             quotedForMessage(builder.duplicate()) + ": each key is given once in an object");
            break;
        case CheckedDocumentBuilder::Stop::Syntax:
        case CheckedDocumentBuilder::Stop::None:
            // The position counts from 1 and points just past the offending character.
            errors.push_back(at(fileLabel, text, builder.errorPosition() > 0 ? builder.errorPosition() - 1 : 0) +
                             "malformed JSON: " + builder.message());
            break;
    }
    return std::nullopt;
}

std::optional<std::string> readTextFile(const std::string& path, const std::string& fileLabel,
                                        std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(fileLabel + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace wg
