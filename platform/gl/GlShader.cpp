/*
 * Turns a pair of GLSL sources into one linked GL program and owns its name until destruction. The
 * constructor runs Compile for each stage, links the results and throws on failure, deleting what
 * it created so far; InfoLog fetches the driver's text for those exceptions. Uniform looks up a
 * location in this program, while the Set overloads write to whichever program is current, so Use
 * has to come before Set. All of it needs a current GL context.
 */
#include "platform/gl/GlShader.h"

#include <stdexcept>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

namespace sw {

namespace {

// GL keeps shader logs and program logs behind separate entry points, so `program` must say which
// kind of name `object` is.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminator, so a log of "abc" gives 4. With no log it is 0, and
  // the one zero byte still makes text.data() a valid empty string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const GLchar* text = source.data();
  // A string_view need not end in a zero byte, so the length is passed explicitly.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log goes with the shader, so it is read before the delete.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlShader::GlShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // A throwing constructor never reaches the destructor, so the finished vertex stage is
    // released here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked by the delete and lives on until the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("the " + std::string(name) + " shader does not link: " + log);
  }
}

GlShader::~GlShader() { glDeleteProgram(program_); }

void GlShader::Use() const { glUseProgram(program_); }

int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

// These act on the current program, hence static: a location must come from Uniform of the program
// in use.
void GlShader::Set(int location, int value) { glUniform1i(location, value); }
void GlShader::Set(int location, float value) { glUniform1f(location, value); }
void GlShader::Set(int location, glm::vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlShader::Set(int location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlShader::Set(int location, glm::vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
// glm stores matrices by column as GL expects, so no transpose is asked for.
void GlShader::Set(int location, const glm::mat3& value) {
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::mat4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace sw
