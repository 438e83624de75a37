// The six planes of a view-projection matrix (OpenGL clip space), for
// skipping what a view cannot see: a box is out when it lies wholly behind
// one plane. Works for perspective and orthographic views alike.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // True unless the box is certainly outside; an empty box counts as inside,
  // since its extent is not known.
  bool MayContain(const Bounds& box) const;

 private:
  Vec4 planes_[6];
};

}  // namespace engine
