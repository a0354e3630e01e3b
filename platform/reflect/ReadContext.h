#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/JsonFwd.h"

namespace sw {

class Object;

// Where a reader is in a file, and how it turns reference tokens into objects.
// "#id" names an object of the same file; "@n" the live object with instance id n
// (written only when a live object is cloned). Reflection knows no objects: whoever builds them (the scene's tree
// builder) sets the resolvers, and without an instance resolver "@n" is refused.
class ReadContext {
 public:
  using LocalResolver = std::function<Object*(std::string_view id)>;
  using InstanceResolver = std::function<Object*(int instanceId)>;  // null for no live object

  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& GetFile() const { return file_; }
  std::string GetPath() const;

  // Throws LoadError at the current path; `got` is quoted in the message when given.
  [[noreturn]] void Fail(const std::string& expected, const Json* got = nullptr) const;

  void SetLocalResolver(LocalResolver resolver) { resolver_ = std::move(resolver); }
  void SetInstanceResolver(InstanceResolver resolver) { instanceResolver_ = std::move(resolver); }
  // The object a token names; fails with the path when it names nothing.
  Object& ResolveRef(const std::string& token) const;

  // The path as segments, to come back to it later.
  std::vector<std::string> SavePath() const;
  void RestorePath(const std::vector<std::string>& path);

  // Pushes a path segment for as long as it lives.
  class Scope {
   public:
    Scope(ReadContext& ctx, std::string_view key);
    Scope(ReadContext& ctx, size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
  };

 private:
  // The next segment, empty; its string keeps the capacity of the one there before, so that a reader going in
  // and out of scopes allocates little.
  std::string& Push();

  std::string file_;
  std::vector<std::string> path_;  // the first depth_ are the path
  size_t depth_ = 0;
  LocalResolver resolver_;
  InstanceResolver instanceResolver_;
};

}  // namespace sw
