// The part of the render test scene that is not a mesh renderer: its piece
// batch and its UI, handed to the frame as the particle and UI modules will.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"
#include "engine/render/RenderTestScene.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTestOverlay : public Component, public RenderSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(RenderFrame& frame) override;

 private:
  void AddUi(RenderFrame& frame) const;

  RenderTestLayout layout_;
  std::shared_ptr<const Mesh> piece_;
  std::vector<Vec3> pieces_;
};

}  // namespace engine
