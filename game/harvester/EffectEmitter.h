// A small, cheap effect for the cutter: puffs of exhaust smoke and bursts of
// cut chips. Each puff is a tiny mesh object that drifts away from where it
// was let out and is destroyed: a solid chip shrinks to nothing, a soft puff
// (a material of the Soft surface) billows out and fades; nothing is pooled since a
// running effect keeps only a dozen or so alive. Like a particle system,
// Play on a playing effect keeps it going, and Stop lets the puffs already out
// finish.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

class EffectEmitter : public engine::Component {
 public:
  void Update() override;
  void OnDisable() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Lets `count` puffs out at once.
  void Emit(int count);
  // The colour of the next puffs (the shared material is this emitter's own).
  void SetColor(const engine::Vec4& color);
  engine::Vec4 color() const;

  // Looks, set in the scene.
  std::shared_ptr<const engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;
  float size = 0.25f;
  // Emission: `burst` puffs when it starts, then `rate` a second while it
  // plays; a looping effect plays until stopped, another for `duration`.
  int burst = 0;
  float rate = 0.0f;
  bool looping = false;
  float duration = 0.5f;
  bool playOnStart = false;
  // Each puff moves by `drift` plus up to `spread` sideways over `lifetime`.
  float lifetime = 0.5f;
  engine::Vec3 drift{0.0f, 1.0f, 0.0f};
  float spread = 0.5f;

  // Puffs let out since this emitter was made.
  int emittedCount() const { return emitted_; }

  void Start() override;

 private:
  void Puff();

  bool playing_ = false;
  float playedFor_ = 0.0f;
  float owed_ = 0.0f;
  int emitted_ = 0;
};

}  // namespace game
