#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Color.h"
#include "platform/math/Euler.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilderCore.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/WriteContext.h"

namespace sw {

// Codec<T> (declared in TypeBuilderCore.h): how a field type is read from and written to data files. These are the
// plain values; references to scene objects are in scene/RefCodec.h, asset names in resources/AssetRefCodec.h.
// Specialise it for new kinds:
//   static void Read(const Json& j, T& out, ReadContext& ctx);  // ctx.Fail(...) on bad data
//   static Json Write(const T& value, WriteContext& ctx);
//   static std::string Expected();                             // "a number", ...

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(Expected(), &j);
    out = j.get<bool>();
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static std::string Expected() { return "true or false"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
      if (const auto u = j.get<unsigned long long>(); std::in_range<T>(u)) {
        out = static_cast<T>(u);
        return;
      }
    } else if (j.is_number_integer()) {
      if (const auto v = j.get<long long>(); std::in_range<T>(v)) {
        out = static_cast<T>(v);
        return;
      }
    }
    ctx.Fail(Expected(), &j);
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static std::string Expected() {
    return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  }
};

namespace detail {

// Whether a file's number (a double) is a finite value of T; a float overflows long before a double does.
template <class T>
bool Fits(double v) {
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}
inline constexpr const char* kBeyondFloat = "a number a float can hold (at most 3.4e38 in size)";

}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail(Expected(), &j);
    const double v = j.get<double>();
    if (!detail::Fits<T>(v)) ctx.Fail(detail::kBeyondFloat, &j);
    out = static_cast<T>(v);
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static std::string Expected() { return "a number"; }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail(Expected(), &j);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static std::string Expected() { return "a string"; }
};

namespace detail {

// Reads an array of exactly N numbers.
template <int N>
void ReadFloats(const Json& j, float* out, ReadContext& ctx, const std::string& expected, int minCount = N) {
  const bool okSize = j.is_array() && static_cast<int>(j.size()) >= minCount && static_cast<int>(j.size()) <= N;
  if (!okSize) ctx.Fail(expected, &j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail(expected, &j);
    const double v = j[i].get<double>();
    if (!Fits<float>(v)) {
      ReadContext::Scope at(ctx, i);
      ctx.Fail(kBeyondFloat, &j[i]);
    }
    out[i] = static_cast<float>(v);
  }
}

}  // namespace detail

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const Json& j, V& out, ReadContext& ctx) {
    float f[N];
    detail::ReadFloats<N>(j, f, ctx, Expected());
    for (int i = 0; i < N; ++i) out[i] = f[i];
  }
  static Json Write(const V& v, WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
};

// Euler degrees [x, y, z] in files; a quaternion [x, y, z, w] is read too, and written by
// exact writers so a clone keeps its rotation bit for bit.
template <>
struct Codec<glm::quat> {
  static void Read(const Json& j, glm::quat& out, ReadContext& ctx) {
    float f[4];
    detail::ReadFloats<4>(j, f, ctx, Expected(), 3);
    if (j.size() == 3) {
      out = QuatFromEuler({f[0], f[1], f[2]});
    } else {
      // In double: the squares of large components overflow a float.
      const glm::dquat q(f[3], f[0], f[1], f[2]);
      if (glm::length(q) < 1e-6) ctx.Fail("a non-zero quaternion", &j);
      out = glm::quat(glm::normalize(q));
    }
  }
  static Json Write(const glm::quat& q, WriteContext& ctx) {
    if (ctx.IsExact()) return Json::array({q.x, q.y, q.z, q.w});
    const glm::vec3 e = EulerFromQuat(q);
    return Json::array({e.x, e.y, e.z});
  }
  static std::string Expected() { return "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]"; }
};

template <>
struct Codec<Color> {
  static void Read(const Json& j, Color& out, ReadContext& ctx) {
    float f[4] = {1, 1, 1, 1};
    detail::ReadFloats<4>(j, f, ctx, Expected(), 3);
    out = {f[0], f[1], f[2], f[3]};
  }
  static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
  static std::string Expected() { return "a colour [r, g, b] or [r, g, b, a]"; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, ReadContext& ctx) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (const auto& [value, text] : EnumInfo<E>::kValues) {
        if (text == name) {
          out = value;
          return;
        }
      }
    }
    ctx.Fail(Expected(), &j);
  }
  static Json Write(const E& v, WriteContext&) {
    for (const auto& [value, text] : EnumInfo<E>::kValues) {
      if (value == v) return std::string(text);
    }
    return static_cast<long long>(v);
  }
  static std::string Expected() {
    std::string names;
    for (const auto& [value, text] : EnumInfo<E>::kValues) {
      names += (names.empty() ? "" : ", ") + std::string("\"") + std::string(text) + "\"";
    }
    return "one of " + names;
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail(Expected(), &j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Scope at(ctx, i);
      Codec<T>::Read(j[i], items[i], ctx);
    }
    out = std::move(items);
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const T& item : v) a.push_back(Codec<T>::Write(item, ctx));
    return a;
  }
  static std::string Expected() { return "an array of " + Codec<T>::Expected(); }
};

// Plain structs (SW_STRUCT) have no reflected base; components and game objects do.
template <class T>
concept DescribedStruct = requires {
  T::StaticType();
}
&&std::is_void_v<typename T::Base>;

void ReadStructFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);
Json WriteStructFields(const TypeInfo& type, const void* self, WriteContext& ctx);

// Plain structs described like components: a JSON object of their fields.
template <DescribedStruct T>
struct Codec<T> {
  static void Read(const Json& j, T& out, ReadContext& ctx) { ReadStructFields(T::StaticType(), &out, j, ctx); }
  static Json Write(const T& v, WriteContext& ctx) { return WriteStructFields(T::StaticType(), &v, ctx); }
  static std::string Expected() { return "an object with the fields of " + T::StaticType().GetName(); }
};

}  // namespace sw
