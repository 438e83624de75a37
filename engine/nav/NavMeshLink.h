// A link that joins walkable areas that do not touch (two surfaces, or two
// regions of one): agents cross it in a straight line at their own speed,
// and report it while they do. Its ends are points in this object's space;
// each end joins the area within half a metre of it, so a link whose end is
// over nothing (its ground has slid away) joins nothing until the ground is
// back. A width makes it a band of parallel lanes, one every two cells.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMesh;

class NavMeshLink : public Component {
 public:
  // How far from an end the area it joins may lie.
  static constexpr float kEndReach = 0.5f;

  const Vec3& startPoint() const { return start_; }
  void SetStartPoint(const Vec3& point);
  const Vec3& endPoint() const { return end_; }
  void SetEndPoint(const Vec3& point);
  // Across the link, at both ends; 0 for a single lane.
  float width() const { return width_; }
  void SetWidth(float width);
  // Crossable from the end back to the start too.
  bool bidirectional() const { return bidirectional_; }
  void SetBidirectional(bool both);
  // Multiplies the length of a crossing when paths are compared (at least 1).
  float costModifier() const { return costModifier_; }
  void SetCostModifier(float factor);
  // A link that is not activated joins nothing.
  bool activated() const { return activated_; }
  void SetActivated(bool activated);

  Vec3 worldStart() const;
  Vec3 worldEnd() const;
  // Changes with every setting.
  uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();

  Vec3 start_{0.0f, 0.0f, -1.0f};
  Vec3 end_{0.0f, 0.0f, 1.0f};
  float width_ = 0.0f;
  bool bidirectional_ = true;
  float costModifier_ = 1.0f;
  bool activated_ = true;
  uint64_t serial_ = 1;
  NavMesh* mesh_ = nullptr;
};

}  // namespace engine
