#pragma once

#include <string>
#include <utility>

#include "core/utils/Pair.h"
#include "platform/reflect/Codec.h"

// A Pair field in data: {"Key": ..., "Value": ...}. A Describe function with such a field includes this.
template <class K, class V>
struct sw::Codec<Tovrek::Core::Runtime::Utils::Pair<K, V>> {
  using P = Tovrek::Core::Runtime::Utils::Pair<K, V>;

  static void Read(const Json& j, P& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(Expected(), &j);
    for (const auto& item : j.items()) {
      if (item.key() != "Key" && item.key() != "Value") {
        ReadContext::Scope at(ctx, item.key());
        ctx.Fail("\"Key\" or \"Value\" (\"" + item.key() + "\" is neither)");
      }
    }
    for (const char* required : {"Key", "Value"}) {
      if (!j.contains(required)) ctx.Fail(Expected() + " (\"" + required + "\" is missing)");
    }
    // Both halves are read before either is stored, so a bad value leaves the pair as it was.
    K key{};
    V value{};
    {
      ReadContext::Scope at(ctx, "Key");
      Codec<K>::Read(j.at("Key"), key, ctx);
    }
    {
      ReadContext::Scope at(ctx, "Value");
      Codec<V>::Read(j.at("Value"), value, ctx);
    }
    out.SetKey(std::move(key));
    out.SetValue(std::move(value));
  }

  static Json Write(const P& pair, WriteContext& ctx) {
    Json j = Json::object();
    j["Key"] = Codec<K>::Write(pair.Key(), ctx);
    j["Value"] = Codec<V>::Write(pair.Value(), ctx);
    return j;
  }

  static std::string Expected() {
    return "an object {\"Key\": " + Codec<K>::Expected() + ", \"Value\": " + Codec<V>::Expected() + "}";
  }
};
