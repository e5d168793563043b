// The shaders must also build as GLSL ES 3.00, for a phone or browser build: compiled here on
// an OpenGL ES 3 context of SDL's offscreen driver, skipped where there is none.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/render/gl_shaders.h"

namespace bw::test {
namespace {

TEST(GlesTest, TheLitShaderBuildsAsGlslEs300) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  unsetenv("DISPLAY");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  // Held as the platform holds it, so that the driver is not unloaded with the window.
  SDL_GL_LoadLibrary(nullptr);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no OpenGL ES 3 context: " << SDL_GetError();
  }
  ASSERT_FALSE(epoxy_is_desktop_gl());
  const unsigned program = CompileProgram("#version 300 es", kLitVertexShader, kLitFragmentShader);
  EXPECT_NE(program, 0u);
  if (program) glDeleteProgram(program);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace bw::test
