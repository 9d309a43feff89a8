#pragma once
// Shader programs for the renderer (internal to engine/render: the only place with GL headers).
//
// Sources are written in the subset shared by GLSL 3.30 core and GLSL ES 3.00, so the same text
// serves desktop and phone: only the first line (version and default precision) differs.

#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

// Compiles and links; 0 with the driver's log in the engine log when anything fails.
GLuint BuildProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody);

// The version line and precision for this build's GL flavour.
const char* ShaderHeader();

}  // namespace engine::gl
