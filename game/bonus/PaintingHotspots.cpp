/*
 * Plays the show of a finished painting and pays its reward. Start collects the reveal points and
 * readies the halo and effects; a touched point then calls PaintingRevealObjectCollided, and the
 * one that empties the list starts the SpawnCoins task. The task sets the coins' spin speeds and
 * the flag for their flight, while Update turns the coins and keeps the counter's position fresh.
 * The task, a disable, a pause and a quit all pay through PayReward, where rewardOwed_ lets only
 * the first of them credit coins.
 */
#include "game/bonus/PaintingHotspots.h"

#include <cmath>

#include "engine/core/JsonField.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftPuff.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/EffectEmitter.h"
#include "game/util/TolvaUtils.h"
#include "game/visual/CoinModel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kBurstHeight = 4.0f;
constexpr float kRingRadius = 2.0f;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kCounterDepth = 10.0f;
// The halo is a little wider than the glow's own mesh, and hangs over the painting.
constexpr float kGlowSpread = 1.3f;
constexpr float kGlowHeight = 1.0f;

}  // namespace

void PaintingHotspots::FromTemplate(GameObject& object, const engine::JsonField& fields,
                                    engine::TemplateContext&) {
  auto* painting = object.AddComponent<PaintingHotspots>();
  painting->coinColor = fields.Vector4("coinColor", painting->coinColor);
  painting->coinSize = fields.Float("coinSize", painting->coinSize);
}

void PaintingHotspots::Start() {
  // Points listed beforehand are kept; otherwise only direct children that carry the component are
  // gathered.
  if (revealPaintingObjects.empty())
    for (engine::Transform* child : transform().children())
      if (child->gameObject().GetComponent<RevealPaitingObject>())
        revealPaintingObjects.push_back(child->gameObject().handle());
  if (!glowImage)
    if (engine::Transform* glow = transform().Find("Glow")) glowImage = glow->gameObject().handle();
  PrepareGlow();
  MakeEffects();
  if (GameObject* glow = glowImage.get()) glow->SetActive(false);
}

// The glow is a soft halo over the painting, as wide as its own mesh, so
// its fades show.
void PaintingHotspots::PrepareGlow() {
  GameObject* glow = glowImage.get();
  auto* renderer = glow ? glow->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh()) return;
  // Measured before SetMesh replaces the mesh. A 4 by 2 footprint gives a width of 4 * 1.3 = 5.2,
  // and the floor of 1 keeps a tiny mesh from shrinking the halo below 1.3.
  engine::Vec3 extent = renderer->mesh()->bounds().max - renderer->mesh()->bounds().min;
  float width = std::fmax(std::fmax(extent.x, extent.z), 1.0f) * kGlowSpread;
  engine::Vec4 color = renderer->sharedMaterial() ? renderer->sharedMaterial()->color()
                                                  : engine::Vec4(1.0f, 0.95f, 0.6f, 1.0f);
  renderer->SetMesh(engine::SoftPuffMesh());
  renderer->SetSharedMaterial(engine::MakeSoftMaterial("PaintingGlow", color));
  glow->transform().SetLocalPosition(Vec3(0.0f, kGlowHeight, 0.0f));
  glow->transform().SetLocalScale(Vec3(width));
}

void PaintingHotspots::MakeEffects() {
  auto make = [this](const char* name, engine::Vec4 color, float size) {
    GameObject* go = world().CreateObject(name, &transform());
    go->transform().SetLocalPosition(Vec3(0.0f, kBurstHeight * 0.5f, 0.0f));
    auto* effect = go->AddComponent<EffectEmitter>();
    effect->mesh = engine::SoftPuffMesh();
    effect->material = engine::MakeSoftMaterial(name, color);
    effect->size = size;
    return effect;
  };
  // An effect already set by the scene is left alone. This one loops, so SpawnCoins has to stop
  // it.
  if (!sparkles) {
    EffectEmitter* s = make("sparkles", {1.0f, 0.97f, 0.7f, 1.0f}, 0.35f);
    s->burst = 6;
    s->rate = 40.0f;
    s->looping = true;
    s->lifetime = 0.6f;
    s->drift = Vec3(0.0f, 1.5f, 0.0f);
    s->spread = 3.0f;
    sparkles = s->handleAs<EffectEmitter>();
  }
  if (!starExplosion) {
    EffectEmitter* e = make("starExplosion", {1.0f, 0.82f, 0.25f, 1.0f}, 0.7f);
    e->burst = 40;
    e->duration = 0.1f;
    e->lifetime = 0.9f;
    e->drift = Vec3(0.0f, 2.0f, 0.0f);
    e->spread = 6.0f;
    starExplosion = e->handleAs<EffectEmitter>();
  }
}

void PaintingHotspots::PaintingRevealObjectCollided(GameObject& point) {
  // Without this a late report would find the list still empty and start a second show.
  if (revealed_) return;
  // Dead handles go out with the touched point, so a point destroyed untouched can't hold the show
  // back once another one reports.
  std::erase_if(revealPaintingObjects,
                [&point](const engine::Handle<GameObject>& h) { return !h || h.get() == &point; });
  if (!revealPaintingObjects.empty()) return;
  // The last point: the show starts once and its coins are owed from now on.
  revealed_ = true;
  rewardOwed_ = true;
  StartTask(SpawnCoins());
}

// The coin is a sibling of the painting, not a child, so the painting's own moves and scale don't
// carry over to it.
GameObject* PaintingHotspots::MakeCoin(const Vec3& at) {
  engine::Transform* parent = transform().parent();
  GameObject* coin = world().CreateObject("PaintingCoin", parent);
  coin->transform().SetPosition(at);
  AddCoinModel(*coin, coinSize, coinColor);
  return coin;
}

engine::Task PaintingHotspots::FadeGlow(float from, float to, float seconds) {
  GameObject* glow = glowImage.get();
  auto* renderer = glow ? glow->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) co_return;
  // The tween's callback runs after this line, so it holds a handle and does nothing once the
  // renderer is gone.
  engine::Handle<engine::MeshRenderer> h = renderer->handleAs<engine::MeshRenderer>();
  int id = engine::Tween::Of(world()).Value(glow->handle(), from, to, seconds, [h](float a) {
    if (engine::MeshRenderer* r = h.get()) r->material().SetAlpha(a);
  });
  co_await engine::WaitWhile([id] { return engine::Tween::IsRunning(id); });
}

// The steps run on timed waits: about 0.5 s to throw ten coins, 0.5 s more for the arcs, 0.4 s to
// gather and 0.8 s to send them off, so the task pays roughly 2.2 s after it starts.
engine::Task PaintingHotspots::SpawnCoins() {
  Vec3 origin = transform().position();
  Vec3 spawn = origin + Vec3(0.0f, kBurstHeight, 0.0f);
  if (GameObject* glow = glowImage.get()) {
    glow->SetActive(true);
    // Glow in, out and in again while the coins burst.
    StartTask([](PaintingHotspots* p) -> engine::Task {
      // The painting is passed as an argument because a capture would live in the temporary
      // lambda, which is gone when the task resumes. The last fade ends at full alpha, where the
      // closing fade begins.
      co_await p->FadeGlow(0.0f, 1.0f, 0.5f);
      co_await p->FadeGlow(1.0f, 0.0f, 0.5f);
      co_await p->FadeGlow(0.0f, 1.0f, 0.5f);
    }(this));
  }
  engine::Random& random = world().random();
  for (int i = 0; i < kCoinCount; ++i) {
    GameObject* coin = MakeCoin(spawn);
    coin->transform().SetEulerAngles(Vec3(static_cast<float>(random.Range(0, 180)),
                                          static_cast<float>(random.Range(0, 180)), 0.0f));
    // coins and spinSpeeds_ grow together, so one index serves both here and in Update.
    coins.push_back(coin->handle());
    spinSpeeds_.push_back(0.0f);
    if (EffectEmitter* s = sparkles.get()) s->Play();
    if (EffectEmitter* e = starExplosion.get(); e && i == 5) e->Play();
    // Coins are spread 36 degrees apart on the ring: number 5 has theta = pi and heads for origin
    // + (-2, 4, 0).
    float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(kCoinCount);
    Vec3 to = origin + Vec3(kRingRadius * std::cos(theta), spawn.y - origin.y,
                            kRingRadius * std::sin(theta));
    StartTask(TolvaUtils::LerpPositionProjectileWithBounce(coin, origin, to, 0.5f, kBurstHeight,
                                                           0.0f, false));
    co_await engine::WaitForSeconds(0.05);
  }
  co_await engine::WaitForSeconds(0.5);
  spawn = origin;
  for (size_t i = 0; i < coins.size(); ++i) {
    spinSpeeds_[i] = 2000.0f;
    if (GameObject* coin = coins[i].get())
      StartTask(TolvaUtils::LerpPosition(coin, coin->transform().position(), spawn, 0.3f));
  }
  co_await engine::WaitForSeconds(0.4);
  coinsMovingToPanel = true;
  // Called at once because the first coin below needs camTrans and coinPanelPos before the next
  // Update can refresh them.
  TrackCoinCounter();
  for (size_t i = 0; i < coins.size(); ++i) {
    spinSpeeds_[i] = 10.0f;
    if (GameObject* coin = coins[i].get()) {
      Vec3 toCamera = camTrans - coin->transform().position();
      // A coin exactly at the camera has no direction, and normalizing a zero vector would give
      // NaN.
      if (glm::length(toCamera) > 0.0f)
        coin->transform().SetRotation(engine::LookRotation(glm::normalize(toCamera)));
      engine::Tween::Of(world()).Scale(coin->handle(), 0.1f, 0.5f);
      StartTask(LerpPositionProjectile(coin->handle(), 0.5f, 0.0f));
    }
    co_await engine::WaitForSeconds(0.08);
  }
  // Update stops tracking here; coins still flying head for the last position found.
  coinsMovingToPanel = false;
  if (EffectEmitter* s = sparkles.get()) s->Stop();
  PayReward();
  co_await FadeGlow(1.0f, 0.0f, 0.25f);
  for (engine::Handle<GameObject>& coin : coins)
    if (coin) coin->SetActive(false);
}

// The start is fixed but coinPanelPos is read anew each frame, so the coin follows the counter as
// the camera moves. The handle is tested after each wait, which ends the task if the coin is
// destroyed.
engine::Task PaintingHotspots::LerpPositionProjectile(engine::Handle<GameObject> target,
                                                      float duration, float delay) {
  if (!target) co_return;
  Vec3 start = target->transform().position();
  if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
  float progress = 0.0f;
  while (progress < 1.0f && target) {
    // Capped at 1 so a long frame can't overshoot: with duration 0.5, frames of 0.2 s give 0.4,
    // 0.8, then 1.
    progress = std::fmin(1.0f, progress + world().time().deltaTime() / duration);
    target->transform().SetPosition(start + (coinPanelPos - start) * progress);
    if (progress < 1.0f) co_await engine::NextFrame();
  }
}

void PaintingHotspots::TrackCoinCounter() {
  engine::Camera* camera = engine::Camera::main(world());
  GameManager* gm = gameManager.get();
  // With no camera or game manager the last positions stay in use.
  if (!camera || !gm) return;
  Vec3 counter = gm->GetCoinPanelPosition();
  coinPanelPos = camera->ScreenToWorldPoint(counter.x, counter.y, kCounterDepth);
  camTrans = camera->transform().position();
}

void PaintingHotspots::Update() {
  if (coinsMovingToPanel) TrackCoinCounter();
  float dt = world().time().deltaTime();
  for (size_t i = 0; i < coins.size() && i < spinSpeeds_.size(); ++i)
    if (GameObject* coin = coins[i].get(); coin && spinSpeeds_[i] != 0.0f)
      coin->transform().Rotate(Vec3(0.0f, spinSpeeds_[i] * dt, 0.0f));
}

void PaintingHotspots::PayReward() {
  if (!rewardOwed_) return;
  // Cleared before crediting, so a call arriving during the payment finds nothing owed.
  rewardOwed_ = false;
  if (CoinSpawnManager* flights = coinSpawnManager.get())
    flights->AddCoins(kRewardCoins);
  else
    CoinSpawnManager::CreditNow(world(), economyManager.get(), kRewardCoins);
}

void PaintingHotspots::OnDisable() { PayReward(); }

// A pause pays even in mid-show; if the task goes on afterwards, its own PayReward has no effect.
void PaintingHotspots::OnApplicationPause(bool paused) {
  if (paused) PayReward();
}

void PaintingHotspots::OnApplicationQuit() { PayReward(); }

}  // namespace game
