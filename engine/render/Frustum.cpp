#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
  // Rows of the matrix: a point is inside when -w <= x, y, z <= w.
  Vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  planes_[0] = row[3] + row[0];
  planes_[1] = row[3] - row[0];
  planes_[2] = row[3] + row[1];
  planes_[3] = row[3] - row[1];
  planes_[4] = row[3] + row[2];
  planes_[5] = row[3] - row[2];
}

bool Frustum::MayContain(const Bounds& box) const {
  if (box.empty()) return true;
  for (const Vec4& p : planes_) {
    // The box's corner farthest along the plane's normal.
    Vec3 far(p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
             p.z >= 0.0f ? box.max.z : box.min.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
