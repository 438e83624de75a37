// Fades one sprite, text or image between two alphas, frame by frame: once,
// or back and forth; optionally it first rises from transparent to the
// initial alpha. It restarts each time its object becomes active.
#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/visual/TweenType.h"

namespace game {

class TweenAlpha : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void ActivateObject() { gameObject().SetActive(true); }
  void DeactivateObject() { gameObject().SetActive(false); }

  float initialAlphaValue = 0.0f;
  float finalAlphaValue = 1.0f;
  TweenType tweenType = TweenType::Once;
  float duration = 1.0f;
  bool isToLerpToInitialValueOnStart = false;

  float lerpPercent = 0.0f;
  float lerpSpeed = 1.0f;
  bool isAlphaValueGoingUp = true;
  bool isInitialLerpStarted = false;

 private:
  bool HasTarget() const;
  float TargetAlpha() const;
  void SetTargetAlpha(float alpha);
  engine::Task InitialFade();

  // The sprite is a flat mesh in the scene, drawn with its own material.
  engine::Handle<engine::MeshRenderer> sprite_;
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Image> image_;
};

}  // namespace game
