// The canvases of a world that are enabled, in the order their objects were
// made, so that hit tests and drawing need not search every object of the
// scene on every touch and every frame.
#pragma once

#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class Canvas;

class CanvasRegistry : public WorldSystem {
 public:
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
