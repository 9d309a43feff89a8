/*
 * Compiles a vertex and a fragment shader from source bodies and links them into a program.
 * BuildProgram runs Compile for each stage, which prepends ShaderHeader, and passes on 0 if any
 * step fails. The name serves only to label log messages, and the caller owns the program
 * returned.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

GLuint Compile(const char* name, GLenum kind, const std::string& body) {
  const std::string source = std::string(ShaderHeader()) + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra zero byte keeps the text terminated even when the driver reports a length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  LogError(std::string("shader '") + name + (kind == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
           " does not compile: " + log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// GLSL wants the version line first, so a body must not bring its own.
const char* ShaderHeader() { return "#version 330 core\nprecision highp float;\n"; }

GLuint BuildProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  // Checked after both stages have compiled, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  LogError(std::string("shader '") + name + "' does not link: " + log.data());
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::gl
