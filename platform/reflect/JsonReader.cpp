#include "platform/reflect/JsonReader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/DataFile.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"

namespace sw {

namespace {

// "line L, column C" of the byte before `at`, as the JSON library counts positions.
std::string LineAndColumn(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  int line = 1;
  int column = 1;
  for (size_t i = 0; i + 1 < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the first array or object opens beyond kMaxDepth, counted as the library does.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
std::string Explain(std::string what) {
  if (const size_t id = what.find("] "); id != std::string::npos) what.erase(0, id + 2);
  if (what.starts_with("parse error")) {
    if (const size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

// Builds the document from the parser's events. Objects are assembled whole when they close, so no value is copied
// while parsing, and a key given twice keeps its first place and its last value, as the library's own reader does.
class Builder {
 public:
  explicit Builder(Json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
  bool string(Json::string_t& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(true); }
  bool key(Json::string_t& key) {
    stack_.back().key = std::move(key);
    return true;
  }
  bool end_object() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    return Put(MakeObject(frame.members));
  }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() {
    Json array = std::move(stack_.back().array);
    stack_.pop_back();
    return Put(std::move(array));
  }

  bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
    errorAt_ = position;
    error_ = e.id == 406 ? "expected a number a double can hold (" + Explain(e.what()) + ")"
                         : "expected valid JSON (" + Explain(e.what()) + ")";
    return false;
  }

  bool IsTooDeep() const { return tooDeep_; }
  size_t GetErrorAt() const { return errorAt_; }
  const std::string& GetError() const { return error_; }

 private:
  struct Frame {
    bool isObject = false;
    Json array;
    std::vector<std::pair<std::string, Json>> members;
    std::string key;
  };

  bool Open(bool isObject) {
    if (stack_.size() >= static_cast<size_t>(JsonReader::kMaxDepth)) {
      tooDeep_ = true;
      return false;
    }
    stack_.push_back({isObject, isObject ? Json() : Json::array(), {}, {}});
    return true;
  }

  bool Put(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
    } else if (Frame& frame = stack_.back(); frame.isObject) {
      frame.members.emplace_back(std::move(frame.key), std::move(value));
    } else {
      frame.array.push_back(std::move(value));
    }
    return true;
  }

  static Json MakeObject(std::vector<std::pair<std::string, Json>>& members) {
    std::vector<size_t> order;  // for each key in its first place, the member whose value it keeps
    order.reserve(members.size());
    {
      std::unordered_map<std::string_view, size_t> placeOf;
      for (size_t i = 0; i < members.size(); ++i) {
        const auto [it, isNew] = placeOf.emplace(members[i].first, order.size());
        if (isNew) {
          order.push_back(i);
        } else {
          order[it->second] = i;
        }
      }
    }
    Json object = Json::object();
    Json::object_t& map = *object.get_ptr<Json::object_t*>();
    map.reserve(order.size());
    for (const size_t i : order) map.emplace_back(std::move(members[i].first), std::move(members[i].second));
    return object;
  }

  Json& root_;
  std::vector<Frame> stack_;
  bool tooDeep_ = false;
  size_t errorAt_ = 0;
  std::string error_;
};

}  // namespace

Json JsonReader::Parse(std::string_view text, const std::string& source) {
  // The library takes a NUL for the end of the text, and would not see what follows it.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw LoadError(source, LineAndColumn(text, nul + 1), "expected valid JSON, got a NUL byte");
  }
  Json document;
  Builder builder(document);
  if (Json::sax_parse(text, &builder)) return document;
  if (builder.IsTooDeep()) {
    throw LoadError(source, LineAndColumn(text, TooDeepAt(text)),
                    "expected arrays and objects nested at most " + std::to_string(kMaxDepth) + " deep");
  }
  throw LoadError(source, LineAndColumn(text, builder.GetErrorAt()), builder.GetError());
}

Json JsonReader::ReadFile(const std::filesystem::path& file) { return Parse(DataFile::Read(file), file.string()); }

}  // namespace sw
