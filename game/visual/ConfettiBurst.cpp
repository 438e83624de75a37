/*
 * Throws a pool of flakes into the air and moves them by its own small simulation until a
 * countdown ends. Play builds the pool on first use, gives each flake a new random throw and sets
 * left_; Update then moves, turns and shrinks the active flakes and hides them when the time is
 * up. A Play during a burst throws the same flakes again from the start.
 */
#include "game/visual/ConfettiBurst.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kGravity = 9.0f;
// Paper falls slowly: air holds the flakes back hard.
constexpr float kDrag = 2.2f;
constexpr float kFlutter = 1.4f;
const engine::Vec4 kColors[] = {{0.98f, 0.3f, 0.35f, 1.0f}, {1.0f, 0.8f, 0.15f, 1.0f},
                                {0.3f, 0.75f, 1.0f, 1.0f},  {0.45f, 0.9f, 0.4f, 1.0f},
                                {0.85f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f}};

}  // namespace

void ConfettiBurst::MakeFlakes() {
  auto mesh = engine::MakeBox(Vec3(1.0f, 0.08f, 0.6f));
  std::vector<std::shared_ptr<engine::Material>> looks;
  for (const engine::Vec4& c : kColors)
    looks.push_back(std::make_shared<engine::Material>("Confetti", c));
  for (int i = 0; i < kFlakes; ++i) {
    engine::GameObject* go = world().CreateObject("Confetti", &transform());
    go->transform().SetLocalScale(Vec3(flakeSize));
    // Flakes share the mesh and the six materials, dealt out in turn: flake 7 takes look 7 % 6 =
    // 1, and 72 flakes give 12 of each colour.
    go->AddComponent<engine::MeshRenderer>(mesh, looks[static_cast<size_t>(i) % looks.size()]);
    go->SetActive(false);
    flakes_.push_back({go->handle()});
  }
}

void ConfettiBurst::Play() {
  if (flakes_.empty()) MakeFlakes();
  engine::GameObject* from = target ? target.get() : &gameObject();
  Vec3 at = from->transform().position() + Vec3(0.0f, height, 0.0f);
  for (Flake& flake : flakes_) Throw(flake, at);
  left_ = kSeconds;
}

void ConfettiBurst::Throw(Flake& flake, const Vec3& from) {
  engine::GameObject* go = flake.object.get();
  if (!go) return;
  engine::Random& rng = world().random();
  float angle = rng.Range(0.0f, 6.2831853f);
  float out = rng.Range(0.2f, 1.0f);
  // The upward part is at least 0.7, so with a positive speed a flake starts by rising: at speed
  // 9, between 6.3 and 11.7 units a second.
  flake.velocity =
      Vec3(std::cos(angle) * out, rng.Range(0.7f, 1.3f), std::sin(angle) * out) * speed;
  flake.spin =
      Vec3(rng.Range(-540.0f, 540.0f), rng.Range(-360.0f, 360.0f), rng.Range(-540.0f, 540.0f));
  flake.phase = rng.Range(0.0f, 6.2831853f);
  go->transform().SetPosition(from);
  go->transform().SetEulerAngles(Vec3(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0.0f));
  go->transform().SetLocalScale(Vec3(flakeSize));
  go->SetActive(true);
}

void ConfettiBurst::Update() {
  if (left_ <= 0.0f) return;
  float dt = world().time().deltaTime();
  left_ -= dt;
  // The flakes shrink away over the last half second.
  float shown = std::fmin(1.0f, std::fmax(left_, 0.0f) / 0.5f);
  for (Flake& flake : flakes_) {
    engine::GameObject* go = flake.object.get();
    if (!go || !go->activeSelf()) continue;
    flake.velocity.y -= kGravity * dt;
    // The cap keeps a long frame from reversing the flight: at dt 0.5 the share would be 1.1,
    // leaving -0.1 of the velocity.
    flake.velocity -= flake.velocity * std::fmin(1.0f, kDrag * dt);
    flake.phase += dt * 5.0f;
    // Added to the step and not to the velocity, so drag and gravity do not act on the sway.
    Vec3 sway(std::cos(flake.phase) * kFlutter, 0.0f, std::sin(flake.phase * 0.7f) * kFlutter);
    engine::Transform& t = go->transform();
    t.SetPosition(t.position() + (flake.velocity + sway) * dt);
    t.Rotate(flake.spin * dt);
    // With 0.25 seconds left, shown is 0.5 and the flake has half its size.
    t.SetLocalScale(Vec3(flakeSize * shown));
    // Must happen in the frame that uses up left_, because the next Update returns at once.
    if (left_ <= 0.0f) go->SetActive(false);
  }
}

int ConfettiBurst::flakesFlying() const {
  int n = 0;
  for (const Flake& flake : flakes_)
    if (flake.object && flake.object->activeSelf()) ++n;
  return n;
}

}  // namespace game
