#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Template.h"

namespace sw {

// A field that names an asset file: "levels/level0" is <assets>/levels/level0.json. Templates
// load as templates; a described struct (a data asset such as the game's tuning) loads as its
// fields. The asset is loaded when the field is read, so a missing or bad file is refused then.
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

namespace detail {

template <class T>
std::shared_ptr<const T> LoadAsset(Resources& resources, const std::string& name) {
  if constexpr (std::is_same_v<T, Template>) {
    return resources.LoadTemplateAsset(name);
  } else {
    const std::shared_ptr<const Json> data = resources.LoadJsonAsset(name);
    if (data == nullptr) return nullptr;
    auto asset = std::make_shared<T>();
    ReadContext fileCtx(resources.GetAssetPath(name).string());
    Codec<T>::Read(*data, *asset, fileCtx);
    return asset;
  }
}

}  // namespace detail

template <class T>
struct Codec<AssetRef<T>> {
  static void Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string()) ctx.Fail(Expected(), &j);
    const std::string name = j.get<std::string>();
    Resources* resources = Resources::Bound();
    if (resources == nullptr) ctx.Fail("no asset here: there is no assets folder to load \"" + name + "\" from");
    std::shared_ptr<const T> asset;
    try {
      asset = detail::LoadAsset<T>(*resources, name);
    } catch (const std::invalid_argument&) {
      ctx.Fail("an asset name of letters, digits, '_', '-', '.' and '/', without \"..\"", &j);
    } catch (const LoadError& e) {
      ctx.Fail(std::string("an asset that loads, but ") + e.what());
    }
    if (asset == nullptr) ctx.Fail("the name of an asset file under " + resources->GetAssetsDir().string(), &j);
    out = AssetRef<T>(name, std::move(asset));
  }
  static Json Write(const AssetRef<T>& v, WriteContext&) { return v ? Json(v.GetName()) : Json(nullptr); }
  static std::string Expected() { return "an asset name such as \"levels/level0\", or null"; }
};

}  // namespace sw
