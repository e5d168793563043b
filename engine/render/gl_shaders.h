#pragma once
// The lit shader, in GLSL 330 kept to what GLSL ES 300 also accepts: a phone build swaps the
// version line only.

namespace bw {

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;

// Compiles and links; 0 (logged) on failure. `version` is the first line ("#version 330 core").
unsigned CompileProgram(const char* version, const char* vertex, const char* fragment);

}  // namespace bw
