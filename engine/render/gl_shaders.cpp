/*
 * Holds the lit shader's two stages and builds GL programs from source text. The sources carry no
 * version line; CompileProgram hands one to Compile, which puts it in front of each stage, and
 * then links the pair. A failure at either step is logged and comes out as 0, with the shaders and
 * program made so far deleted.
 */
#include "engine/render/gl_shaders.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace bw {

// Locations 0 to 6 must agree with the attributes that GlResources::Upload sets up.
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aInstance;  // locations 3..6, one per instance

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform bool uInstanced;

out vec3 vNormal;
out vec2 vUv;

void main() {
  mat4 model = uInstanced ? aInstance : uModel;
  vNormal = mat3(model) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The normal is normalised again because the model's scale and interpolation both change its
// length. With n.y = 0.5 the ambient is half sky, half equator; at -0.25 it is a quarter ground.
// Light travelling (0, -1, 0) onto a normal of (0, 1, 0) gives a diffuse of 1, and surfaces turned
// away are held at 0.
const char* const kLitFragmentShader = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform bool uLit;
uniform float uAlphaCut;  // pixels below this alpha are dropped; 0 keeps all

out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  // Three-colour ambient: the sky from above, the ground from below, the horizon in between.
  float up = n.y;
  vec3 ambient = up >= 0.0 ? mix(uEquator, uSky, up) : mix(uEquator, uGround, -up);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec4 albedo = texture(uTexture, vUv) * uColor;
  if (albedo.a < uAlphaCut) discard;
  vec3 light = uLit ? ambient + uLightColor * diffuse : vec3(1.0);
  fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

namespace {

GLuint Compile(GLenum type, const char* version, const char* source) {
  const GLuint shader = glCreateShader(type);
  // GL joins the three strings; the newline ends the #version directive before the source starts.
  const char* parts[] = {version, "\n", source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024];
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("Shader does not compile: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned CompileProgram(const char* version, const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, version, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment);
  // Both stages are compiled before this check, so errors in both get logged, and the one that did
  // compile is freed.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024];
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::Error(std::string("Shader does not link: ") + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace bw
