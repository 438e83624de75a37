/*
 * Keeps a duplicate-free list of canvases sorted by the creation serial of their objects.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasRegistry::Add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  // A canvas that is enabled again returns to its creation place, not to the end, which keeps the
  // stacking of equal sort orders.
  auto at = std::upper_bound(
      canvases_.begin(), canvases_.end(), canvas, [](const Canvas* a, const Canvas* b) {
        return a->gameObject().creationSerial() < b->gameObject().creationSerial();
      });
  canvases_.insert(at, canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

}  // namespace engine
