// A coin of the kit: a gold disc with a rim and the coin's face (the
// currency mark) that spins about its upright axis as it flies, drawn
// crisp at any size. CoinSpin turns it by squeezing it across.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace game::kit {

class CoinSpin : public engine::Component {
 public:
  void Update() override;

  float turnsPerSecond = 1.6f;
  float phase = 0.0f;  // in turns

 private:
  float t_ = 0.0f;
};

// Paints `rt` as a coin of colour `gold` and starts its spin at a phase of
// `phase` turns (coins thrown together then do not turn in step).
void PaintCoin(engine::World& world, engine::RectTransform& rt, engine::Vec4 gold, float phase);

}  // namespace game::kit
