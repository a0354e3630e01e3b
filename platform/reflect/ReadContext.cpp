/*
 * Tracks where in a document the reader is, and turns a failure into a LoadError carrying that
 * path. Each Scope pushes one segment and its destructor drops it, so scopes must end in reverse
 * order of opening. Fail builds the path before it throws, while the scopes are still open.
 * Reference tokens are resolved here too, through the resolver callbacks.
 */
#include "platform/reflect/ReadContext.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"

namespace sw {

namespace {

constexpr size_t kShownChars = 60;
constexpr int kShownDepth = 4;

// The start of a value as JSON text, built no further than it is shown: a value may be large or deep.
void AppendShown(const Json& value, std::string& out, int depth) {
  constexpr auto kReplace = Json::error_handler_t::replace;
  if (out.size() > kShownChars) return;
  if (value.is_string()) {
    // Cutting by bytes can split a UTF-8 character; with kReplace, dump substitutes the broken
    // part instead of throwing.
    out += Json(value.get_ref<const std::string&>().substr(0, kShownChars)).dump(-1, ' ', false, kReplace);
    return;
  }
  if (!value.is_structured()) {
    out += value.dump(-1, ' ', false, kReplace);
    return;
  }
  const bool isObject = value.is_object();
  // Five arrays nested around a 1 show as [[[[[...]]]]]; an empty one at this depth is still
  // written as [] or {}.
  if (depth >= kShownDepth && !value.empty()) {
    out += isObject ? "{...}" : "[...]";
    return;
  }
  out += isObject ? '{' : '[';
  for (auto it = value.begin(); it != value.end() && out.size() <= kShownChars; ++it) {
    if (it != value.begin()) out += ',';
    if (isObject) out += Json(it.key()).dump(-1, ' ', false, kReplace) + ':';
    AppendShown(*it, out, depth + 1);
  }
  out += isObject ? '}' : ']';
}

}  // namespace

// The base is initialised first, so the message is joined before the strings are moved from.
LoadError::LoadError(std::string file, std::string path, std::string expected)
    : std::runtime_error(file + ": " + path + ": " + expected),
      file_(std::move(file)),
      path_(std::move(path)),
      expected_(std::move(expected)) {}

std::string ReadContext::GetPath() const {
  std::string path = "$";
  for (size_t i = 0; i < depth_; ++i) path += path_[i];
  return path;
}

void ReadContext::Fail(const std::string& expected, const Json* got) const {
  std::string text = "expected " + expected;
  if (got != nullptr) {
    std::string shown;
    AppendShown(*got, shown, 0);
    // Keeps 57 bytes and adds three dots, 60 in all.
    if (shown.size() > kShownChars) shown = shown.substr(0, kShownChars - 3) + "...";
    text += ", got " + shown;
  }
  throw LoadError(file_, GetPath(), text);
}

Object& ReadContext::ResolveRef(const std::string& token) const {
  Json shown = token;
  if (token.size() >= 2 && token[0] == '#') {
    Object* found = resolver_ ? resolver_(std::string_view(token).substr(1)) : nullptr;
    if (found == nullptr) Fail("a reference to an object of this file (no object has id \"" + token.substr(1) + "\")");
    return *found;
  }
  if (token.size() >= 2 && token[0] == '@' && instanceResolver_) {
    int id = 0;
    auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), id);
    // The number must reach the token's end: "@12" is looked up, "@12x" is refused.
    Object* found = (ec == std::errc() && end == token.data() + token.size()) ? instanceResolver_(id) : nullptr;
    if (found == nullptr) Fail("a reference to a live object", &shown);
    return *found;
  }
  Fail("a reference \"#id\" or null", &shown);
}

std::vector<std::string> ReadContext::SavePath() const {
  // Entries past depth_ are leftovers of closed scopes, so only the first depth_ are copied.
  return {path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(depth_)};
}

void ReadContext::RestorePath(const std::vector<std::string>& path) {
  depth_ = 0;
  // Replaces the whole current path. A Scope open across this call still takes one segment off
  // when it ends.
  for (const std::string& segment : path) Push() = segment;
}

std::string& ReadContext::Push() {
  // path_ never shrinks here: a closed scope's string stays and is cleared for reuse, which spares
  // allocations when many fields are read.
  if (depth_ == path_.size()) path_.emplace_back();
  std::string& segment = path_[depth_++];
  segment.clear();
  return segment;
}

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view key) : ctx_(ctx) {
  // What an identifier may hold, in ASCII (the "C" locale's isalnum, which the program never changes).
  auto plainChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), plainChar);
  std::string& segment = ctx.Push();
  // The key radius gives .radius, while a key with a space, or an empty one, is quoted in
  // brackets, as in ["my key"].
  if (plain) {
    segment += '.';
    segment += key;
  } else {
    segment += '[';
    segment += Json(std::string(key)).dump();
    segment += ']';
  }
}

ReadContext::Scope::Scope(ReadContext& ctx, size_t index) : ctx_(ctx) {
  std::string& segment = ctx.Push();
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
  segment += '[';
  segment.append(digits, end);
  segment += ']';
}

ReadContext::Scope::~Scope() { --ctx_.depth_; }

}  // namespace sw
