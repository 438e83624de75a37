// What the last frame cost the GPU side: draw calls per pass and how often
// particle positions had to be sent again.
#pragma once

namespace engine {

struct RenderStats {
  int sceneDrawCalls = 0;
  int uiDrawCalls = 0;
  int instanceUploads = 0;  // particle position buffers sent, since the start
  int meshUploads = 0;      // mesh buffers sent, since the start
};

}  // namespace engine
