#include "game/ui/kit/KitCoin.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {
namespace {

// The thinnest a coin gets seen edge on, so it never vanishes in its turn.
constexpr float kEdgeOn = 0.18f;

engine::Vec4 Shade(engine::Vec4 c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

}  // namespace

void CoinSpin::Update() {
  t_ += world().time().deltaTime();
  float turn = std::cos((t_ * turnsPerSecond + phase) * 6.2831853f);
  engine::Vec3 scale = transform().localScale();
  // Keeps any scale tween on the upright axis; only the width turns.
  scale.x = std::copysign(std::fmax(std::fabs(turn), kEdgeOn), turn) * std::fabs(scale.y);
  transform().SetLocalScale(scale);
}

void PaintCoin(engine::World& world, engine::RectTransform& rt, engine::Vec4 gold, float phase) {
  const KitStyle& style = KitStyle::Get();
  float size = std::fmin(rt.sizeDelta().x, rt.sizeDelta().y);
  engine::Vec4 edge = Shade(gold, 0.62f);
  RoundedBox(rt, size * 0.5f, Shade(gold, 0.85f), gold, edge, std::fmax(2.0f, size * 0.06f));
  engine::RectTransform* inner = Fill(world, rt.gameObject(), "Face", size * 0.14f);
  RoundedBox(*inner, size * 0.36f, gold, Shade(gold, 1.12f), Shade(gold, 0.75f),
             std::fmax(1.5f, size * 0.035f));
  engine::RectTransform* mark = Fill(world, inner->gameObject(), "Mark", size * 0.06f);
  Icon(world, mark->gameObject(), "coin", style.Color("coinEdge"));
  auto* spin = rt.gameObject().AddComponent<CoinSpin>();
  spin->phase = phase;
}

}  // namespace game::kit
