// A turned image reaches the screen turned: its quad keeps the image's own
// size about its centre and carries the turn, and the geometry turns its
// corners (the tutorial arrow points this way).
#include <gtest/gtest.h>

#include <cmath>

#include "FakeBackend.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiGeometry.h"
#include "ui/UiScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(TurnedImage, ItsQuadKeepsItsSizeAboutItsCentreWithTheTurn) {
  engine::test::UiScene ui;
  test::FakeBackend backend;
  ui.world.system<engine::RenderSystem>().SetBackend(&backend);
  // 40 x 20 canvas units at (200, 400), turned a quarter left: half a pixel a unit.
  engine::Image* image = ui.AddImage("arrow", nullptr, {200, 400}, {40, 20});
  image->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  engine::Image* upright = ui.AddImage("arrow", nullptr, {100, 100}, {40, 20});
  ui.Frame();
  const auto& items = backend.frames.back().ui.items;
  const auto& q = std::get<engine::UiQuad>(items.at(0));
  EXPECT_NEAR(q.rect.x, 90.0f, 1e-3f);
  EXPECT_NEAR(q.rect.y, 195.0f, 1e-3f);
  EXPECT_NEAR(q.rect.width, 20.0f, 1e-3f);
  EXPECT_NEAR(q.rect.height, 10.0f, 1e-3f);
  EXPECT_NEAR(q.radians, 1.5707963f, 1e-4f);
  EXPECT_EQ(std::get<engine::UiQuad>(items.at(1)).radians, 0.0f);
  (void)upright;
}

TEST(TurnedImage, TheGeometryTurnsTheCornersAboutTheCentre) {
  engine::SpriteAtlas sprites;
  engine::FontLibrary fonts;
  engine::UiGeometry geometry;
  engine::UiQuad q;
  q.rect = {10.0f, 20.0f, 40.0f, 20.0f};  // centre (30, 30)
  q.radians = 1.5707963f;
  engine::UiDrawList list;
  list.items.push_back(q);
  geometry.Build(list, sprites, fonts);
  ASSERT_EQ(geometry.quadCount(), 1u);
  // Bottom-left (10, 20) is 20 left of and 10 below the centre: a quarter
  // turn left puts it 10 right and 20 below.
  Vec2 p = geometry.vertices[0].position;
  EXPECT_NEAR(p.x, 40.0f, 1e-3f);
  EXPECT_NEAR(p.y, 10.0f, 1e-3f);
  EXPECT_NEAR(geometry.vertices[0].local.x, 0.0f, 1e-6f);  // fills still run along the image
}

}  // namespace
