// Tapping 3D objects: a press casts a ray from the camera through the
// pointer; the object whose own collider it hits first is clicked, unless a
// widget of the interface lies over the point.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameLayers.h"
#include "game/visual/Clickable.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kTapLayer = 3;

struct TapScene {
  TapScene() {
    engine::GameObject* eye = world.CreateObject("Main Camera");
    eye->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    camera = eye->AddComponent<engine::Camera>();
    canvas = world.CreateObject("canvas")->AddComponent<engine::Canvas>();
    coin = Box("Coin", Vec3(0.0f), kTapLayer);
    clickable = coin->AddComponent<game::Clickable>();
    clickable->layerToDetect = engine::Layers::MaskOf(kTapLayer);
    clickable->camera = camera;
    clickable->OnClicked.Subscribe([this] { ++clicks; });
    world.Step(kFrame);
  }
  engine::GameObject* Box(const char* name, Vec3 at, int layer) {
    engine::GameObject* go = world.CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(1.0f));
    return go;
  }
  // A UI-layer panel centred on a screen point.
  void PanelOver(Vec2 screen) {
    engine::GameObject* go = world.CreateObject("panel", &canvas->transform());
    go->SetLayer(game::UiLayer());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    rt->SetAnchoredPosition(screen / canvas->scaleFactor());
    rt->SetSizeDelta(Vec2(200.0f));
    go->AddComponent<engine::Image>();
    world.Step(kFrame);
  }
  // Press and release at the screen point of a world point, one frame each.
  void TapAt(Vec3 worldPoint) {
    Vec3 p = camera->WorldToScreenPoint(worldPoint);
    auto& input = world.system<engine::Input>();
    input.BeginTouch(0, p.x, p.y);
    world.Step(kFrame);
    world.Step(kFrame);  // held: a press counts once
    input.EndTouch(0, p.x, p.y);
    world.Step(kFrame);
  }
  Vec2 ScreenOf(Vec3 worldPoint) { return Vec2(camera->WorldToScreenPoint(worldPoint)); }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::World world;
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* coin = nullptr;
  game::Clickable* clickable = nullptr;
  int clicks = 0;
};

TEST(Clickable, ATapOnItsObjectClicksItOnce) {
  TapScene s;
  s.TapAt(Vec3(0.2f, 0.1f, 0.0f));
  EXPECT_EQ(s.clicks, 1);
}

TEST(Clickable, HitsOnOtherObjectsOrBesideItDoNothing) {
  TapScene s;
  s.Box("Crate", Vec3(0.0f, 0.0f, -3.0f), kTapLayer);  // in front of the coin
  s.Box("Rock", Vec3(3.0f, 0.0f, 0.0f), kTapLayer);
  s.TapAt(Vec3(0.0f));
  s.TapAt(Vec3(3.0f, 0.0f, 0.0f));
  s.TapAt(Vec3(-3.0f, 0.0f, 0.0f));  // empty ground
  EXPECT_EQ(s.clicks, 0);
}

TEST(Clickable, OnlyTheLayersItDetectsCanBlockIt) {
  TapScene s;
  s.Box("Glass", Vec3(0.0f, 0.0f, -3.0f), 0);  // not on the detected layer: the ray passes
  s.TapAt(Vec3(0.0f));
  EXPECT_EQ(s.clicks, 1);
}

TEST(Clickable, AWidgetInFrontTakesTheTapInstead) {
  TapScene s;
  s.PanelOver(s.ScreenOf(Vec3(0.0f)));
  s.TapAt(Vec3(0.0f));
  EXPECT_EQ(s.clicks, 0);
  s.clickable->transform().SetPosition(Vec3(0.0f, 4.0f, 0.0f));  // moved clear of the panel
  s.TapAt(Vec3(0.0f, 4.0f, 0.0f));
  EXPECT_EQ(s.clicks, 1);
}

}  // namespace
