// Something besides mesh renderers that adds to a frame: particle systems add
// batches, the UI adds its draw list. Sources register with the RenderSystem
// and must remove themselves before they go away.
#pragma once

namespace engine {

struct RenderFrame;

class RenderSource {
 public:
  virtual ~RenderSource() = default;
  // Called at the end of every drawn frame, after the meshes are gathered.
  virtual void CollectDraws(RenderFrame& frame) = 0;
};

}  // namespace engine
