#pragma once

#include <memory>
#include <string>

#include "platform/object/Ref.h"
#include "platform/reflect/LoadError.h"

namespace sw {

// A field that names an asset file: "levels/level0" is <assets>/levels/level0.json. Templates
// load as templates; a described struct (a data asset such as the game's tuning) loads as its
// fields. The asset is loaded when the field is read (AssetRefCodec.h), so a missing or bad file is refused then.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string name, std::shared_ptr<const T> asset) : name_(std::move(name)), asset_(std::move(asset)) {}

  const std::string& GetName() const { return name_; }
  const T* Get() const { return asset_.get(); }
  const T& operator*() const { return Deref(); }
  const T* operator->() const { return &Deref(); }
  explicit operator bool() const { return asset_ != nullptr; }

 private:
  const T& Deref() const {
    if (asset_ == nullptr) throw MissingReferenceError("the asset reference is not set");
    return *asset_;
  }

  std::string name_;
  std::shared_ptr<const T> asset_;
};

}  // namespace sw
