// The touch test scene's one component: moves the marker with the primary
// pointer, draws a dot under each finger, and keeps the marker's place in the
// store (saved when a drag ends, written when the app pauses, read at start).
#pragma once

#include <vector>

#include "engine/app/TouchTestScene.h"
#include "engine/render/RenderSource.h"
#include "engine/scene/Component.h"

namespace engine {

class TouchTestMarker : public Component, public RenderSource {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void CollectDraws(RenderFrame& frame) override;

  Vec2 place() const { return place_; }  // fractions of the screen

 private:
  void WritePlace();
  Vec2 screen() const;

  TouchTestLayout layout_;
  Vec2 place_ = layout_.markerStart;
  std::vector<Vec2> fingers_;  // pixels
};

}  // namespace engine
