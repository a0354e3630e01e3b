#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sw {

// A linked GLSL ES 3.00 program on the current context. Construction throws std::runtime_error with the
// compiler's log when a stage does not compile or the program does not link.
class GlShader {
 public:
  GlShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const;
  // -1 when the program has no such active uniform; setting -1 is a no-op, as in GL.
  int Uniform(const char* name) const;

  static void Set(int location, int value);
  static void Set(int location, float value);
  static void Set(int location, glm::vec2 value);
  static void Set(int location, glm::vec3 value);
  static void Set(int location, glm::vec4 value);
  static void Set(int location, const glm::mat3& value);
  static void Set(int location, const glm::mat4& value);

 private:
  uint32_t program_ = 0;
};

}  // namespace sw
