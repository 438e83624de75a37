/*
 * Lays out the level trail under a given area and keeps it in step with the player's progress.
 * BuildLevelMapPath places dots, nodes and pin from one position formula and leaves handles to
 * them in the component. Show then derives each node's number and state from its place on the
 * trail, and Update animates by those states. Until Show has run, the nodes count as locked and
 * carry no number.
 */
#include "game/ui/hud/LevelMapPath.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using kit::KitStyle;

// The side of a node before scaling; the lock's inset (24), the pin's size (96) and its height
// over the node (114) are derived from it.
constexpr float kNode = 120.0f;
constexpr float kCurrentScale = 1.25f;
// Corners round to half the shorter side at any scale: discs stay round.
constexpr float kRound = 1.0e4f;
// Three dots stand at 1/4, 1/2 and 3/4 of the way between two nodes.
constexpr int kDotsBetween = 3;

// Fractions of the area: the trail winds left and right as it climbs.
Vec2 NodeAt(int i) {
  // With six nodes v runs from 0.1 to 0.9 in steps of 0.16, and u stays within 0.22 and 0.78. Node
  // 0 is at (0.5, 0.1), node 1 at about (0.77, 0.26). The division needs at least two nodes.
  float v = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(LevelMapPath::kNodes - 1);
  float u = 0.5f + 0.28f * std::sin(static_cast<float>(i) * 1.25f);
  return {u, v};
}

engine::RectTransform* At(engine::World& world, engine::GameObject& area, const std::string& name,
                          Vec2 where, Vec2 size) {
  return kit::Node(world, area, name, where, where, size);
}

}  // namespace

LevelMapPath* BuildLevelMapPath(engine::World& world, engine::GameObject& area) {
  const KitStyle& style = KitStyle::Get();
  auto* path = area.AddComponent<LevelMapPath>();
  // The trail's dots first, so the nodes sit over them.
  std::vector<std::vector<engine::Handle<engine::GameObject>>> trails(LevelMapPath::kNodes);
  // Six nodes have five gaps, so 15 dots are made and the last node's trail stays empty.
  for (int i = 0; i + 1 < LevelMapPath::kNodes; ++i)
    for (int k = 1; k <= kDotsBetween; ++k) {
      float f = static_cast<float>(k) / static_cast<float>(kDotsBetween + 1);
      Vec2 where = glm::mix(NodeAt(i), NodeAt(i + 1), f);
      engine::RectTransform* dot = At(world, area, "Trail", where, Vec2(22.0f));
      kit::RoundedBox(*dot, kRound, style.Color("panelEdge"), style.Color("panelEdge"));
      // A dot belongs to the node it leads away from, so Show can hide it together with that node.
      trails[static_cast<size_t>(i)].push_back(dot->gameObject().handle());
    }
  for (int i = 0; i < LevelMapPath::kNodes; ++i) {
    LevelMapPath::Node node;
    node.trail = trails[static_cast<size_t>(i)];
    engine::RectTransform* root =
        At(world, area, "LevelNode" + std::to_string(i), NodeAt(i), Vec2(kNode));
    // Made before the disc and reaching 16 beyond the node on each side, so the disc covers its
    // middle and a rim remains.
    engine::RectTransform* ring = kit::Fill(world, root->gameObject(), "Ring", -16.0f);
    kit::RoundedBox(*ring, kRound, style.Color("star"), style.Color("star"));
    engine::RectTransform* face = kit::Fill(world, root->gameObject(), "Disc");
    // White is only a start value; Show gives the disc its tone.
    node.disc = kit::RoundedBox(*face, kRound, Vec4(1.0f), Vec4(1.0f), style.Color("panelEdge"),
                                style.outline);
    node.number = kit::Label(world, face->gameObject(), "", kit::TextRole::Heading,
                             style.Color("paper"), true);
    engine::RectTransform* lock = kit::Fill(world, face->gameObject(), "Lock", kNode * 0.2f);
    kit::Icon(world, lock->gameObject(), "lock", style.Color("panelEdge"));
    engine::RectTransform* check = kit::Node(world, face->gameObject(), "Check", Vec2(1.0f),
                                             Vec2(1.0f), Vec2(54.0f), Vec2(-8.0f));
    kit::RoundedBox(*check, kRound, style.ToneOf("primary").bottom, style.ToneOf("primary").top,
                    style.Color("panelEdge"), 4.0f);
    kit::Icon(world, check->gameObject(), "check", style.Color("paper"));
    node.root = root->gameObject().handle();
    node.ring = ring->gameObject().handle();
    node.lock = lock->gameObject().handle();
    node.check = check->gameObject().handle();
    // The order matters: Show reads a node's state and level from its index here.
    path->nodes_.push_back(node);
  }
  engine::RectTransform* pin =
      At(world, area, "Pin", NodeAt(LevelMapPath::kCurrentNode), Vec2(kNode * 0.8f));
  // Starts 120 * 0.95 = 114 above the current node, the lowest point of the bobbing in Update.
  pin->SetAnchoredPosition(Vec2(0.0f, kNode * 0.95f));
  kit::Icon(world, pin->gameObject(), "place", style.Color("alert"), style.iconOutline,
            style.Color("panelEdge"));
  path->pin = pin->gameObject().handle();
  return path;
}

// Can be called again at any time: it sets state, number, colours and visibility of each node
// afresh and creates nothing.
void LevelMapPath::Show(int level, bool nextUnlocked) {
  const KitStyle& style = KitStyle::Get();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    Node& node = nodes_[static_cast<size_t>(i)];
    // The current node shows level + 1, as players count from 1. For level 4 the six nodes read 3
    // to 8; for level 0 they come to -1, 0, 1, 2, 3 and 4, and the first two are hidden.
    node.level = level + 1 + i - kCurrentNode;
    if (i < kCurrentNode)
      node.state = NodeState::Played;
    else if (i == kCurrentNode)
      node.state = NodeState::Current;
    else if (i == kCurrentNode + 1 && nextUnlocked)
      node.state = NodeState::Opening;
    else
      node.state = NodeState::Locked;
    // Before the first level the trail has no played nodes to show.
    bool exists = node.level >= 1;
    if (engine::GameObject* root = node.root.get()) root->SetActive(exists);
    for (engine::Handle<engine::GameObject>& dot : node.trail)
      if (dot) dot->SetActive(exists);
    const KitStyle::Tone& tone = style.ToneOf(node.state == NodeState::Played    ? "primary"
                                              : node.state == NodeState::Current ? "accent"
                                              : node.state == NodeState::Opening ? "secondary"
                                                                                 : "neutral");
    if (engine::Image* disc = node.disc.get()) {
      disc->SetColor(tone.bottom);
      disc->SetGradient(tone.top);
    }
    // On a locked node the lock takes the number's place, so the number is set but hidden.
    if (engine::Text* number = node.number.get()) {
      number->SetText(std::to_string(node.level));
      number->gameObject().SetActive(node.state != NodeState::Locked);
    }
    if (engine::GameObject* lock = node.lock.get())
      lock->SetActive(node.state == NodeState::Locked);
    if (engine::GameObject* check = node.check.get())
      check->SetActive(node.state == NodeState::Played);
    if (engine::GameObject* ring = node.ring.get())
      ring->SetActive(node.state == NodeState::Current || node.state == NodeState::Opening);
    // The scale sits on the root, so disc, ring and badge grow together: the current node measures
    // 150 instead of 120.
    if (engine::GameObject* root = node.root.get())
      root->transform().SetLocalScale(
          engine::Vec3(node.state == NodeState::Current ? kCurrentScale : 1.0f));
  }
}

// Runs on unscaled time, so the motion goes on while the game's time is slowed or stopped.
void LevelMapPath::Update() {
  // The opening node's ring breathes, and the pin bobs over the current one.
  t_ += world().time().unscaledDeltaTime();
  // Swings between 0 and 1 about every 1.6 s. The ring's scale thus goes from 1 to 1.08 and the
  // pin's height from 114 to 123.6.
  float beat = 0.5f + 0.5f * std::sin(t_ * 4.0f);
  for (Node& node : nodes_)
    if (node.state == NodeState::Opening)
      if (engine::GameObject* ring = node.ring.get())
        ring->transform().SetLocalScale(engine::Vec3(1.0f + 0.08f * beat));
  if (engine::GameObject* p = pin.get())
    if (auto* rt = p->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition(Vec2(0.0f, kNode * (0.95f + 0.08f * beat)));
}

}  // namespace game
