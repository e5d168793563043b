/*
 * Turns meshes and textures into OpenGL objects on first request and hands back the same objects
 * while the source's version stands still. MeshFor and TextureFor find or replace the cache entry.
 * For a mesh, Upload then packs the separate vertex arrays into the shared staging array and sends
 * it on, while a texture is rebuilt whole. Sweep drops entries whose source has died. The
 * destructor deletes GL objects too, so the context must still be current when it runs.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace bw {

namespace {

// 3 + 3 + 2 floats, so 32 bytes a vertex. The attribute offsets and the packing loop in Upload
// both depend on this layout and must change with it.
constexpr int kFloatsPerVertex = 8;  // position, normal, uv

// Expects w * h * 4 tightly packed bytes, and leaves the new texture bound on the active unit in
// place of whatever was there.
unsigned MakeTexture(int w, int h, const uint8_t* rgba, FilterMode filter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; without this
  // setting the texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

}  // namespace

// The instance buffer was handed in by the creator and is not deleted here.
GlResources::~GlResources() {
  for (auto& [key, gpu] : meshes_) Release(gpu);
  for (auto& [key, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  if (white_) glDeleteTextures(1, &white_);
}

// Leaves the dead names in `gpu`, so the caller must overwrite or erase the entry afterwards, as
// MeshFor and Sweep do.
void GlResources::Release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

// `mesh` must not be null. The reference stays valid while other entries come and go, until Sweep
// erases this one.
const GpuMesh& GlResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // A brand-new entry has an empty handle and so fails this test too; it has no vertex array yet,
  // hence the check before Release.
  if (gpu.source.lock() != mesh) {
    if (gpu.vao) Release(gpu);
    gpu = GpuMesh{mesh};
  }
  if (gpu.version != mesh->version()) Upload(gpu, *mesh);
  return gpu;
}

// Sets up the vertex array once per entry, then refills the buffers on each call. The mesh's
// vertex array is left bound.
void GlResources::Upload(GpuMesh& gpu, const Mesh& mesh) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the mesh's
    // own buffer has to be bound first. The offsets are 0, 12 and 24 bytes.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    // Switching buffers here leaves attributes 0 to 2 on the vertex buffer; only the pointers set
    // from now on read the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat4 attribute takes four locations, here 3 to 6, one column each. The divisor of 1 moves
    // them on per instance instead of per vertex.
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(3 + column);
      glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(column * sizeof(Vec4)));
      glVertexAttribDivisor(3 + column, 1);
    }
    // Unlike the array buffer, this binding is stored in the vertex array, so on later uploads
    // binding the vertex array alone brings the index buffer back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  } else {
    glBindVertexArray(gpu.vao);
  }

  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  staging_.resize(v.size() * kFloatsPerVertex);
  for (size_t i = 0; i < v.size(); ++i) {
    float* out = &staging_[i * kFloatsPerVertex];
    // Missing normals point straight up and missing texture coordinates are zero, so a mesh with
    // positions alone still packs into full vertices.
    const Vec3 normal = i < n.size() ? n[i] : Vec3(0, 1, 0);
    const Vec2 t = i < uv.size() ? uv[i] : Vec2(0, 0);
    out[0] = v[i].x;
    out[1] = v[i].y;
    out[2] = v[i].z;
    out[3] = normal.x;
    out[4] = normal.y;
    out[5] = normal.z;
    out[6] = t.x;
    out[7] = t.y;
  }
  const auto& tris = mesh.triangles();
  // Vertices cut down after the triangles were set would send the GPU reading past its buffer.
  const bool inRange =
      std::all_of(tris.begin(), tris.end(), [&](uint32_t i) { return i < v.size(); });
  if (!inRange) {
    Log::Error("Mesh " + mesh.name + " has triangles naming vertices it no longer has; not drawn");
    // Recording the version although nothing was uploaded keeps MeshFor from trying again, and
    // logging again, until the mesh changes.
    gpu.indexCount = 0;
    gpu.version = mesh.version();
    return;
  }
  // A dynamic mesh is refilled in place while it fits; it grows with room to spare.
  const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Needed on both paths: after first-time setup the instance buffer is still bound, and the
  // vertex array does not remember this binding.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  if (mesh.isDynamic() && v.size() <= gpu.vertexCapacity) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, staging_.size() * sizeof(float), staging_.data());
  } else {
    // A dynamic mesh of 100 vertices reserves 150; a later 140 is refilled in place, while 160
    // reallocates to 240. A static mesh gets its exact size every time.
    gpu.vertexCapacity = mesh.isDynamic() ? v.size() + v.size() / 2 : v.size();
    // Reserves the space without data, because the capacity can exceed what staging_ holds and a
    // direct copy would read past its end.
    glBufferData(GL_ARRAY_BUFFER, gpu.vertexCapacity * kFloatsPerVertex * sizeof(float), nullptr,
                 usage);
    glBufferSubData(GL_ARRAY_BUFFER, 0, staging_.size() * sizeof(float), staging_.data());
  }
  if (mesh.isDynamic() && tris.size() <= gpu.indexCapacity) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, tris.size() * sizeof(uint32_t), tris.data());
  } else {
    gpu.indexCapacity = mesh.isDynamic() ? tris.size() + tris.size() / 2 : tris.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, gpu.indexCapacity * sizeof(uint32_t), nullptr, usage);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, tris.size() * sizeof(uint32_t), tris.data());
  }
  gpu.indexCount = static_cast<int>(tris.size());
  gpu.version = mesh.version();
}

// Falls back to white when there is no texture or its pixel array does not match its size, which
// also keeps the row copy below within bounds. The lit shader multiplies the texture by uColor, so
// white leaves the plain colour.
unsigned GlResources::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture ||
      texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4 ||
      texture->width <= 0) {
    if (!white_) {
      const uint8_t white[4] = {255, 255, 255, 255};
      white_ = MakeTexture(1, 1, white, FilterMode::Point);
    }
    return white_;
  }
  GpuTexture& gpu = textures_[texture.get()];
  // Any version change makes a new texture and deletes the old one, so an id from an earlier call
  // may no longer be valid.
  if (gpu.source.lock() != texture || gpu.version != texture->version()) {
    if (gpu.id) glDeleteTextures(1, &gpu.id);
    // GL's first row is the bottom one; flipping the texture coordinates instead would be
    // the mesh's business, so the rows go up flipped here.
    std::vector<uint8_t> flipped(texture->pixels.size());
    const size_t row = static_cast<size_t>(texture->width) * 4;
    // With a height of 3, rows 0, 1 and 2 are filled from source rows 2, 1 and 0.
    for (int y = 0; y < texture->height; ++y) {
      std::copy_n(&texture->pixels[static_cast<size_t>(texture->height - 1 - y) * row], row,
                  &flipped[static_cast<size_t>(y) * row]);
    }
    gpu = GpuTexture{
        texture, texture->version(),
        MakeTexture(texture->width, texture->height, flipped.data(), texture->filterMode)};
  }
  return gpu.id;
}

// The GL names must be deleted before the entry is erased, as the entry holds the only record of
// them here. Erasing yields the next iterator, so the loop steps forward only when it keeps an
// entry.
void GlResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bw
