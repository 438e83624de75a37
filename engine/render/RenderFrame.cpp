/*
 * Copies material state into draws, empties a frame for reuse, orders its draws and counts its
 * particle instances.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace engine {

DrawState DrawState::From(const Material& material) {
  DrawState s;
  s.color = material.color();
  s.blend = material.blends();
  s.src = material.srcBlend();
  s.dst = material.dstBlend();
  s.zWrite = material.zWrite();
  s.queue = material.renderQueue();
  s.surface = material.surface();
  return s;
}

// Resets only what is gathered as lists or flags; the screen, clear colour, time, environment and
// render scale keep their values.
void RenderFrame::Clear() {
  view.reset();
  lights.clear();
  shadowed = false;
  shadow.casters.clear();
  draws.clear();
  particles.clear();
  ui.Clear();
}

void RenderFrame::SortDraws() {
  // Stable, so equal draws keep the order their objects were made in.
  std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // The queue alone decides which group a draw falls in, not its blend flag.
    bool at = a.state.queue >= Material::kFirstTransparentQueue;
    bool bt = b.state.queue >= Material::kFirstTransparentQueue;
    if (at != bt) return !at;
    if (a.state.queue != b.state.queue) return a.state.queue < b.state.queue;
    return at ? a.depth > b.depth : a.depth < b.depth;
  });
}

size_t RenderFrame::PieceCount() const {
  size_t n = 0;
  // Plant batches count cut pieces too, as they keep them among their instances.
  for (const ParticleBatch& b : particles)
    if (b.instances) n += b.instances->size();
  return n;
}

}  // namespace engine
