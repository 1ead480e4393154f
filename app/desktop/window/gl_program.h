#pragma once
// Shader programs for the window's passes, compiled and linked from GLSL sources.

namespace wg {

// Links a vertex and a fragment shader into a program. Throws std::runtime_error naming `what`
// ("mesh", "terrain", ...) with the driver's log when a shader does not compile or the two do not
// link.
unsigned linkProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace wg
