/*
 * Draws meshes with one shader program for lit and unlit materials, on the GL context current on
 * the calling thread. BeginFrame resets the GL state and forgets the cached texture and blend
 * mode, SetView uploads camera and lights, and each draw then fetches its mesh from the resource
 * store and binds its material, skipping texture and blend calls that the caches show to be in
 * place. Other code that changes GL state in between has to be followed by RestoreState, or the
 * caches no longer match.
 */
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/graphics.h"
#include "engine/core/log.h"
#include "engine/render/gl_shaders.h"

namespace bw {

namespace {

constexpr int kSweepEveryFrames = 300;

void SetColor3(int location, const Color& c, float k) {
  glUniform3f(location, c.r * k, c.g * k, c.b * k);
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create() {
  const unsigned program =
      CompileProgram("#version 330 core", kLitVertexShader, kLitFragmentShader);
  if (!program) return nullptr;
  GLuint instanceBuffer = 0;
  glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, Graphics::kMaxInstancesPerDraw * sizeof(Mat4), nullptr,
               GL_STREAM_DRAW);
  Log::Info(std::string("OpenGL renderer: ") +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::unique_ptr<GlBackend>(new GlBackend(program, instanceBuffer));
}

GlBackend::GlBackend(unsigned program, unsigned instanceBuffer)
    : program_(program),
      instanceBuffer_(instanceBuffer),
      resources_(std::make_unique<GlResources>(instanceBuffer)) {
  auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
  // The list fills uniforms_ by position, so its order must match that of the fields. A name the
  // program doesn't use gives -1, which glUniform calls ignore.
  uniforms_ = {at("uViewProjection"), at("uModel"),          at("uInstanced"),  at("uTexture"),
               at("uColor"),          at("uLightDirection"), at("uLightColor"), at("uSky"),
               at("uEquator"),        at("uGround"),         at("uLit"),        at("uAlphaCut")};
}

GlBackend::~GlBackend() {
  // The resources were built around the instance buffer, so they go first. The context must still
  // be current for these GL calls.
  resources_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteProgram(program_);
}

void GlBackend::RestoreState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The engine's triangles wind clockwise seen from the front, and the camera's projection
  // keeps that handedness on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  // glUniform calls write to the program in use, so this has to follow glUseProgram. The sampler
  // reads texture unit 0, which the next line makes active.
  glUniform1i(uniforms_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  boundTexture_ = 0;
  // With -1 standing for no known mode, the next BindMaterial sets blending, depth writes and the
  // alpha cut anew.
  blend_ = -1;
}

void GlBackend::BeginFrame(Vec2Int size) {
  size_ = size;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  RestoreState();
  // frame_ goes up by one per frame, so the sweep runs when it reaches 300, 600 and so on.
  if (++frame_ % kSweepEveryFrames == 0) resources_->Sweep();
}

void GlBackend::Clear(bool color, bool depth, Color background) {
  GLbitfield bits = 0;
  if (color) {
    glClearColor(background.r, background.g, background.b, background.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear leaves the depth buffer untouched while depth writes are off, as they are after a
    // transparent draw. Turning them on here bypasses BindMaterial, so blend_ is forgotten to make
    // the next material set its state again.
    glDepthMask(GL_TRUE);
    blend_ = -1;
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void GlBackend::SetView(const CameraView& view, const Lighting& lighting) {
  glUseProgram(program_);
  const Mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // A zero direction can't be normalised, so it is replaced by straight down.
  const Vec3 d =
      glm::length(lighting.direction) > 0 ? glm::normalize(lighting.direction) : Vec3(0, -1, 0);
  glUniform3f(uniforms_.lightDirection, d.x, d.y, d.z);
  SetColor3(uniforms_.lightColor, lighting.color, lighting.intensity);
  const float k = lighting.ambient.intensity;
  SetColor3(uniforms_.sky, lighting.ambient.sky, k);
  SetColor3(uniforms_.equator, lighting.ambient.equator, k);
  SetColor3(uniforms_.ground, lighting.ambient.ground, k);
}

void GlBackend::BindMaterial(const Material& material) {
  const unsigned texture = resources_->TextureFor(material.mainTexture);
  if (texture != boundTexture_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
  }
  const Color& c = material.color;
  glUniform4f(uniforms_.color, c.r, c.g, c.b, c.a);
  glUniform1i(uniforms_.lit, material.lit() ? 1 : 0);
  const BlendMode blend = material.blendMode();
  if (static_cast<int>(blend) != blend_) {
    blend_ = static_cast<int>(blend);
    // The program keeps a uniform's value between draws, so the cut needs uploading only when the
    // mode changes.
    glUniform1f(uniforms_.alphaCut, blend == BlendMode::Cutout ? 0.5f : 0.0f);
    // Blended surfaces are seen through: they test depth but do not hide what follows them.
    if (blend == BlendMode::Transparent) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
}

void GlBackend::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Material& material,
                         const Mat4& model) {
  const GpuMesh& gpu = resources_->MeshFor(mesh);
  if (gpu.indexCount == 0) return;
  BindMaterial(material);
  glUniform1i(uniforms_.instanced, 0);
  glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlBackend::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, const Material& material,
                                  std::span<const Mat4> matrices) {
  if (matrices.empty()) return;
  const GpuMesh& gpu = resources_->MeshFor(mesh);
  if (gpu.indexCount == 0) return;
  // The buffer has room for kMaxInstancesPerDraw matrices and those beyond it are not drawn, so a
  // longer list has to be split by the caller.
  const size_t count = std::min<size_t>(matrices.size(), Graphics::kMaxInstancesPerDraw);
  BindMaterial(material);
  glUniform1i(uniforms_.instanced, 1);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphan the last batch's storage so the driver need not wait for it to be drawn.
  glBufferData(GL_ARRAY_BUFFER, Graphics::kMaxInstancesPerDraw * sizeof(Mat4), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, count * sizeof(Mat4), matrices.data());
  glBindVertexArray(gpu.vao);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
}

void* GlBackend::InterfaceTexture(const std::shared_ptr<Texture>& texture) {
  // The pointer carries the texture's GL name as a number and must not be dereferenced.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(resources_->TextureFor(texture)));
}

// Reads the bound framebuffer at the size given to the last BeginFrame. For a double-buffered
// window it belongs before SwapBuffers, which leaves the back buffer's contents undefined. An
// empty size gives no picture.
std::optional<Picture> GlBackend::ReadPixels() {
  if (size_.x <= 0 || size_.y <= 0) return std::nullopt;
  Picture image{size_.x, size_.y, std::vector<uint8_t>(static_cast<size_t>(size_.x) * size_.y * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads from the bottom row up; pictures run from the top.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<uint8_t> line(row);
  // Rows are swapped in pairs from the outside in: with a height of 5, row 0 with 4 and 1 with 3,
  // while row 2 stays.
  for (int y = 0; y < size_.y / 2; ++y) {
    uint8_t* a = &image.rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &image.rgba[static_cast<size_t>(size_.y - 1 - y) * row];
    std::copy_n(a, row, line.data());
    std::copy_n(b, row, a);
    std::copy_n(line.data(), row, b);
  }
  // The picture is opaque whatever the blending left in the alpha channel.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace bw
