// What the last frame cost the GPU side: draw calls per pass, the crop
// pieces drawn, how many pixels the 3D view was drawn at, and how often
// instances and meshes had to be sent again.
#pragma once

namespace engine {

struct RenderStats {
  int sceneDrawCalls = 0;
  int shadowDrawCalls = 0;
  int uiDrawCalls = 0;
  int piecesDrawn = 0;  // particle instances in the drawn batches
  int viewWidth = 0;    // the 3D view's pixels (the render scale applied)
  int viewHeight = 0;
  int instanceUploads = 0;  // particle instance buffers sent, since the start
  int meshUploads = 0;      // mesh buffers sent, since the start
};

}  // namespace engine
