/*
 * Reads an asset name from JSON into a loaded reference and writes the name back. Read takes the
 * bound Resources, lets LoadAsset fetch the asset by its type, and reports a failure at the field
 * being read. A null in the data gives an empty reference, and an empty reference is written as
 * null.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/AssetRef.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Template.h"

// An AssetRef field in data: the asset's name, loaded as it is read. A Describe function with such a field includes
// this.
namespace sw {

namespace detail {

template <class T>
std::shared_ptr<const T> LoadAsset(Resources& resources, const std::string& name) {
  if constexpr (std::is_same_v<T, Template>) {
    return resources.LoadTemplateAsset(name);
  } else {
    const std::shared_ptr<const Json> data = resources.LoadJsonAsset(name);
    if (data == nullptr) return nullptr;
    // A new T is filled on each read. Only its JSON is cached, so two fields naming the same data
    // asset hold separate objects, while templates are shared.
    auto asset = std::make_shared<T>();
    // The asset gets a read context made from its own path, not the context of the data that names
    // it.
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
