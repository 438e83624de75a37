// Keeps its RectTransform over the screen's safe area (see Screen), so what
// a screen lays out inside it stays clear of notches, rounded corners and
// system bars while a backdrop outside it can still fill the whole screen.
// It follows the safe area and the screen size as they change.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SafeAreaFitter : public Component {
 public:
  void Awake() override;
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  // Sets the anchors now; the frame's Update does it anyway.
  void Fit();
};

}  // namespace engine
