// The frame-stepped fades and pulses, frame by frame: TweenAlpha once, back
// and forth and with its first rise from transparent; TweenScaleObject; the
// way both start again when their object is switched back on.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/visual/TweenAlpha.h"
#include "game/visual/TweenScaleObject.h"
#include "tests/game/visual/VisualScene.h"

namespace {

using game::TweenAlpha;
using game::TweenScaleObject;
using game::TweenType;

// Start runs at the first Step, so values set here right after AddComponent are in place before
// the fade begins. With the defaults the alpha has 0.8 to cover in four frames, 0.2 a frame.
TweenAlpha* Fade(test::VisualScene& s, engine::GameObject* go, TweenType type, float from = 0.2f,
                 float to = 1.0f) {
  auto* fade = go->AddComponent<TweenAlpha>();
  fade->initialAlphaValue = from;
  fade->finalAlphaValue = to;
  fade->tweenType = type;
  return fade;
}

TEST(TweenAlpha, OnceRisesToTheFinalAlphaAndStaysThere) {
  test::VisualScene s;
  engine::GameObject* go = s.Widget();
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor({0.3f, 0.6f, 0.9f, 1.0f});
  Fade(s, go, TweenType::Once);
  // The first sample comes after one frame: 0.2 + 0.8 × 0.25 = 0.4. The fourth frame reaches 1.0,
  // and the three after it show that the fade neither runs on nor turns back.
  EXPECT_FRAMES(s.Frames(7, [&] { return image->color().w; }), 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f,
                1.0f);
  EXPECT_EQ(image->color().x, 0.3f);  // the colour itself is kept
}

TEST(TweenAlpha, PingPongTurnsAtOnceThenRisesFromTheInitialAlpha) {
  test::VisualScene s;
  engine::GameObject* go = s.Widget();
  auto* image = go->AddComponent<engine::Image>();
  Fade(s, go, TweenType::PingPong);
  // The first two frames both read 0.2, because the turn at the start costs a frame before the
  // rise. Four steps of 0.2 then reach 1.0 at frame 6, which is read three times before the fall
  // begins at frame 9.
  EXPECT_FRAMES(s.Frames(11, [&] { return image->color().w; }), 0.2f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f,
                1.0f, 1.0f, 0.8f, 0.6f, 0.4f);
}

TEST(TweenAlpha, FirstRisesFromTransparentToTheInitialAlpha) {
  test::VisualScene s;
  engine::GameObject* go = s.Widget();
  auto* text = go->AddComponent<engine::Text>();
  auto* fade = go->AddComponent<TweenAlpha>();
  fade->initialAlphaValue = 0.5f;
  fade->finalAlphaValue = 1.0f;
  fade->isToLerpToInitialValueOnStart = true;
  // Activated after both components exist, as the scene would.
  go->SetActive(false);
  go->SetActive(true);
  // Read before any frame is stepped: switching the object on has to make the text transparent at
  // once, or it would flash at its old alpha.
  EXPECT_EQ(text->color().w, 0.0f);
  EXPECT_TRUE(fade->isInitialLerpStarted);
  // Two phases meet here. The rise from 0 to the initial 0.5 takes two frames of 0.25; then the
  // ordinary fade from 0.5 to 1.0 begins, and a quarter of that 0.5 gives 0.625.
  EXPECT_FRAMES(s.Frames(3, [&] { return text->color().w; }), 0.25f, 0.5f, 0.625f);
  EXPECT_FALSE(fade->isInitialLerpStarted);
}

TEST(TweenAlpha, FadesASpriteThroughItsOwnBlendedMaterial) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  // Both renderers are given this same material, so a fade that wrote to it directly would show on
  // the other object too.
  auto shared = std::make_shared<engine::Material>("Arrow", engine::Vec4(1.0f));
  engine::MeshRenderer* sprite = s.Renderer(*go, {shared});
  engine::GameObject* other = s.Object("other");
  s.Renderer(*other, {shared});
  Fade(s, go, TweenType::Once, 0.0f, 1.0f);
  EXPECT_FRAMES(s.Frames(2, [&] { return sprite->material().color().w; }), 0.25f, 0.5f);
  EXPECT_EQ(sprite->material().blendMode(), engine::BlendMode::AlphaBlend);
  EXPECT_EQ(shared->color().w, 1.0f);  // the other arrow's material is untouched
}

TEST(TweenAlpha, StartsAgainEachTimeItsObjectIsSwitchedOn) {
  test::VisualScene s;
  engine::GameObject* go = s.Widget();
  auto* image = go->AddComponent<engine::Image>();
  auto* fade = Fade(s, go, TweenType::Once);
  // Six frames are more than the four the fade needs, so the image stands at 1.0 and the 0.2 read
  // below can come only from the restart.
  s.Frames(6, [] { return 0.0f; });
  fade->DeactivateObject();
  fade->ActivateObject();
  EXPECT_FLOAT_EQ(image->color().w, 0.2f);
  EXPECT_FRAMES(s.Frames(1, [&] { return image->color().w; }), 0.4f);
}

TEST(TweenAlpha, WithNothingToFadeItDoesNothing) {
  test::VisualScene s;
  // This object has no image, text or renderer. The progress value staying at 0 shows that the
  // fade does not even advance.
  auto* fade = Fade(s, s.Object(), TweenType::Once);
  s.Frames(3, [] { return 0.0f; });
  EXPECT_EQ(fade->lerpPercent, 0.0f);
}

struct PulseCase {
  const char* name;
  TweenType type;
  // Holds the expected x scale after each frame; its length also sets how many frames the test
  // runs.
  std::vector<float> frames;
};

class TweenScaleObjectFrames : public ::testing::TestWithParam<PulseCase> {};

TEST_P(TweenScaleObjectFrames, StepsTheScaleFromTheInitialOne) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  auto* pulse = go->AddComponent<TweenScaleObject>();
  pulse->initialScale = engine::Vec3(1.0f);
  pulse->finalScale = engine::Vec3(2.0f, 3.0f, 2.0f);
  pulse->tweenType = GetParam().type;
  pulse->Play();
  std::vector<float> x = s.Frames(static_cast<int>(GetParam().frames.size()),
                                  [&] { return go->transform().localScale().x; });
  EXPECT_FRAMES(x, GetParam().frames);
  // The y scale grows by 2 while x grows by 1, so y must be 1 + 2 × (x - 1). The back and forth
  // case ends at x = 1.5, where y is 2.0.
  EXPECT_NEAR(go->transform().localScale().y, 1.0f + (x.back() - 1.0f) * 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TweenScaleObjectFrames,
    ::testing::Values(PulseCase{"Once", TweenType::Once, {1.25f, 1.5f, 1.75f, 2.0f, 2.0f, 2.0f}},
                      PulseCase{"PingPong",
                                TweenType::PingPong,
                                {1.25f, 1.5f, 1.75f, 2.0f, 2.0f, 2.0f, 1.75f, 1.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenScaleObject, PlayStartsOverFromTheInitialScale) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  auto* pulse = go->AddComponent<TweenScaleObject>();
  pulse->finalScale = engine::Vec3(3.0f);
  s.Frames(2, [] { return 0.0f; });
  pulse->Play();
  // Play puts the initial scale back at once, without waiting for a frame. The next frame adds a
  // quarter of the way from 1 to 3, hence 1.5.
  EXPECT_EQ(go->transform().localScale().x, 1.0f);
  EXPECT_FRAMES(s.Frames(1, [&] { return go->transform().localScale().x; }), 1.5f);
}

}  // namespace
