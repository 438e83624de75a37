/*
 * Tints the harvester's drum and blade materials by upgrade tier and heats them while crops are
 * cut at low speed. Start finds its sibling components, subscribes to tier and harvest events and
 * sets the resting colours. From then on a harvest event heats or cools the current colours, while
 * Update cools them whenever cutting stops. Both paths work on the same pair of current colours,
 * which Apply writes to the materials.
 */
#include "game/harvester/GrinderTemperatureControlSystem.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/visual/Emission.h"

namespace game {

using Self = GrinderTemperatureControlSystem;

void GrinderTemperatureControlSystem::Start() {
  player_ = gameObject().GetComponent<PlayerController>();
  steering_ = gameObject().GetComponent<JoystickMovement>();
  // Must come before ChangeGrinderColor, which reads the tier through upgrades_, and that handle
  // is set only on subscribing.
  Subscribe(true);
  ChangeGrinderColor();
  _lerpedColor = normalGrinderColor_;
  _lerpedBladeColor = normalBladeColor_;
  Apply();
}

// The materials are shared and can outlive this component, so the resting colours are written back
// lest a hot tint stay on them.
void GrinderTemperatureControlSystem::OnDestroy() {
  Subscribe(false);
  _lerpedColor = normalGrinderColor_;
  _lerpedBladeColor = normalBladeColor_;
  Apply();
}

void GrinderTemperatureControlSystem::Subscribe(bool on) {
  if (subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    if (UpgradeManager* um = upgradeManager.get()) {
      // Kept separately so that unsubscribing reaches the same manager even if upgradeManager is
      // reassigned later.
      upgrades_ = um;
      um->OnTierUpgraded.Add(this, &Self::ChangeGrinderColor);
    }
    if (PlayerController* player = player_.get())
      player->cropHarvested.Add(this, &Self::UpdateGrinderVisualsAccordinglyPerFrame);
    return;
  }
  if (UpgradeManager* um = upgrades_.get())
    um->OnTierUpgraded.Remove(this, &Self::ChangeGrinderColor);
  if (PlayerController* player = player_.get())
    player->cropHarvested.Remove(this, &Self::UpdateGrinderVisualsAccordinglyPerFrame);
}

void GrinderTemperatureControlSystem::ChangeGrinderColor() {
  UpgradeManager* um = upgrades_.get();
  // A negative tier would turn into a huge index when cast to size_t, so it is clamped to 0.
  int tier = um ? std::max(0, um->Tier()) : 0;
  auto colorAt = [](const std::vector<engine::Vec4>& colors, size_t i) {
    return i < colors.size() ? colors[i] : engine::Vec4(1.0f);
  };
  // With three grinderColors, tier 2 takes entry 2, while tier 3 takes TierColor and the first
  // blade colour. A missing blade entry gives white.
  if (static_cast<size_t>(tier) < grinderColors.size()) {
    normalGrinderColor_ = grinderColors[static_cast<size_t>(tier)];
    normalBladeColor_ = colorAt(bladeColors, static_cast<size_t>(tier));
  } else {
    // Past the designed tiers the drum wears the tier's own colour.
    normalGrinderColor_ = um ? um->TierColor() : engine::Vec4(1.0f);
    normalGrinderColor_.w = 1.0f;
    normalBladeColor_ = colorAt(bladeColors, 0);
  }
  _lerpedColor = normalGrinderColor_;
  _lerpedBladeColor = normalBladeColor_;
  Apply();
}

void GrinderTemperatureControlSystem::CoolDown() {
  // Each step starts from the current colour; a frameTime of 0.02 at the default speed gives t =
  // 0.004.
  float t = world().time().frameTime() * transitionSpeed;
  _lerpedColor = LerpColor(_lerpedColor, normalGrinderColor_, t);
  _lerpedBladeColor = LerpColor(_lerpedBladeColor, normalBladeColor_, t);
  ShowHotEffect(false);
}

void GrinderTemperatureControlSystem::ShowHotEffect(bool on) {
  engine::GameObject* hot = hotParticleEffect.get();
  // Returning when the state already matches keeps repeated harvests from restarting the emitter.
  if (!hot || hot->activeSelf() == on) return;
  hot->SetActive(on);
  if (auto* sparks = on ? hot->GetComponent<EffectEmitter>() : nullptr) sparks->Play();
}

void GrinderTemperatureControlSystem::UpdateGrinderVisualsAccordinglyPerFrame(GameEnums::CropType) {
  JoystickMovement* steering = steering_.get();
  if (steering && steering->GetMovingSpeed() <= speedThresholdToStartEffect) {
    // At time 1.0 and the default speed, 1.7 folds back to t = 0.3, nearer semi-hot than hot.
    float t = engine::PingPong(static_cast<float>(world().time().time()) * pingPongSpeed, 1.0f);
    _lerpedColor = _lerpedBladeColor = LerpColor(semiHotGrinderColor, hotGrinderColor, t);
    ShowHotEffect(true);
  } else {
    CoolDown();
  }
  Apply();
}

void GrinderTemperatureControlSystem::Update() {
  GrassCutter* c = cutter.get();
  JoystickMovement* steering = steering_.get();
  // During cutting the colours are left to the harvest event; a missing cutter or steering counts
  // as not cutting.
  if (!(c && c->isHarvesting && steering && steering->isCuttingGrass)) CoolDown();
  Apply();
}

void GrinderTemperatureControlSystem::Apply() {
  if (grinderMaterial) grinderMaterial->SetColor(_lerpedColor);
  if (bladeMaterial) bladeMaterial->SetColor(_lerpedBladeColor);
}

}  // namespace game
