/*
 * Uploads procedurally made images as repeating, mipmapped textures, filling a table indexed by
 * Surface plus one ripple texture, and deletes them on destruction, so a GL context must be
 * current both times.
 */
#include "engine/render/GlSceneTextures.h"

#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {

GLuint Upload(const TextureImage& image) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shaders sample by world position, so coordinates run far outside 0 to 1 and have to wrap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

}  // namespace

GlSceneTextures::~GlSceneTextures() {
  // Plain and Soft share one texture name, so it is deleted twice here; GL ignores a name that no
  // longer exists.
  for (GLuint t : detail_)
    if (t) glDeleteTextures(1, &t);
  if (ripples_) glDeleteTextures(1, &ripples_);
}

void GlSceneTextures::Init() {
  GLuint white = Upload(MakeDetailTexture(Surface::Plain, 4));
  detail_[static_cast<size_t>(Surface::Plain)] = white;
  for (Surface s : {Surface::Soil, Surface::Grass, Surface::Wood, Surface::Stone})
    detail_[static_cast<size_t>(s)] = Upload(MakeDetailTexture(s, kDetailSize));
  // Water has its own shader; it never samples a detail texture.
  detail_[static_cast<size_t>(Surface::Water)] = 0;
  detail_[static_cast<size_t>(Surface::Soft)] = white;
  ripples_ = Upload(MakeRippleTexture(kRippleSize));
}

}  // namespace engine
