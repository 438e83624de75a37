// Position tweens, texture scrolls and blinkers, frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/harvester/JoystickMovement.h"
#include "game/visual/AnimateTextureOffset.h"
#include "game/visual/Emission.h"
#include "game/visual/EmissionValueBlinker.h"
#include "game/visual/MaterialColorBlinker.h"
#include "game/visual/TweenPosition.h"
#include "tests/game/visual/VisualScene.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// ---- TweenPosition ----

TEST(TweenPosition, AtStartMovesOnceFromFromToToInAStraightLine) {
  test::VisualScene s;
  engine::GameObject* parent = s.Object("parent");
  // Moves local and world x ten apart, so the values below, read as local, show that this tween
  // works relative to the parent.
  parent->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  engine::GameObject* go = s.world.CreateObject("mover", &parent->transform());
  auto* move = go->AddComponent<game::TweenPosition>();
  move->from = Vec3(0.0f, 1.0f, 0.0f);
  move->to = Vec3(4.0f, 1.0f, 0.0f);
  // The way of 4 units takes one second, so each frame adds 1. The last two frames show that it
  // stays at the end.
  EXPECT_FRAMES(s.Frames(6, [&] { return go->transform().localPosition().x; }), 1.0f, 2.0f, 3.0f,
                4.0f, 4.0f, 4.0f);
  EXPECT_EQ(go->transform().localPosition().y, 1.0f);
}

TEST(TweenPosition, ALoopGoesBackAndForthWithoutEndAfterItsDelay) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  auto* move = go->AddComponent<game::TweenPosition>();
  move->to = Vec3(0.0f, 2.0f, 0.0f);
  move->isLoop = true;
  move->startDelay = 0.5f;
  // Sample i is taken at (i + 1) × 0.25 s. The delay uses up the first 0.5 s, so y[3], at 1 s, is
  // half a second into the first leg.
  std::vector<float> y = s.Frames(14, [&] { return go->transform().localPosition().y; });
  EXPECT_FRAMES(std::vector<float>(y.begin(), y.begin() + 2), 0.0f, 0.0f);  // the delay
  // Eased in and out: slow at the ends, the middle at half way.
  EXPECT_NEAR(y[3], 1.0f, 1e-4f);
  // A straight line would give exactly 0.5 after a quarter of the leg; the slow start has to leave
  // it below that.
  EXPECT_LT(y[2], 0.5f);
  // The first leg ends at 1.5 s, the way back at 2.5 s (y[9]) and the second leg out at 3.5 s
  // (y[13]), with no pause or new delay between them.
  EXPECT_NEAR(y[5], 2.0f, 1e-4f);
  EXPECT_NEAR(y[7], 1.0f, 1e-4f);  // on its way back
  EXPECT_NEAR(y[9], 0.0f, 1e-4f);
  EXPECT_NEAR(y[11], 1.0f, 1e-4f);  // and out again
  EXPECT_NEAR(y[13], 2.0f, 1e-4f);
}

TEST(TweenPosition, AWidgetMovesItsAnchoredPosition) {
  test::VisualScene s;
  engine::GameObject* go = s.Widget();
  auto* rt = go->GetComponent<engine::RectTransform>();
  auto* move = go->AddComponent<game::TweenPosition>();
  move->isUi = true;
  move->from = Vec3(0.0f, -100.0f, 0.0f);
  move->to = Vec3(0.0f, 300.0f, 0.0f);
  // From -100 to 300 is 400 units, so each of the four frames adds 100 to the anchored position.
  EXPECT_FRAMES(s.Frames(4, [&] { return rt->anchoredPosition().y; }), 0.0f, 100.0f, 200.0f,
                300.0f);
  // Takes the current position as the new start, which is why going back to the beginning below
  // leaves the widget at 300 instead of -100.
  move->SetFrom();
  EXPECT_EQ(move->from.y, 300.0f);
  move->ResetToBeginning();
  EXPECT_EQ(rt->anchoredPosition().y, 300.0f);
}

TEST(TweenPosition, PlayForwardAndBackwardsMoveTheWorldPosition) {
  test::VisualScene s;
  engine::GameObject* parent = s.Object("parent");
  parent->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  engine::GameObject* go = s.world.CreateObject("mover", &parent->transform());
  auto* move = go->AddComponent<game::TweenPosition>();
  move->from = Vec3(1.0f, 0.0f, 0.0f);
  move->to = Vec3(1.0f, 0.0f, 0.0f);
  // The start and end are equal, so the tween that runs by itself at the start leaves the object
  // in place. Six frames let it finish before the direct calls are tested.
  s.Frames(6, [] { return 0.0f; });
  move->to = Vec3(2.0f, 0.0f, 0.0f);
  move->PlayForward();
  // Five frames are one more than the one-second move needs, so the position is read at rest.
  s.Frames(5, [] { return 0.0f; });
  EXPECT_NEAR(go->transform().position().x, 2.0f, 1e-4f);  // world x, not 12
  // Goes back to the start point, also as a world position: x = 1, where a local move would give
  // 11.
  move->PlayBackwards();
  s.Frames(5, [] { return 0.0f; });
  EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-4f);
}

// ---- AnimateTextureOffset ----

TEST(AnimateTextureOffset, ScrollsItsMaterialWithGameTimeOnlyWhileDriven) {
  test::VisualScene s;
  auto* steering = s.Object("harvester")->AddComponent<game::JoystickMovement>();
  engine::GameObject* belt = s.Object("belt");
  auto track = std::make_shared<engine::Material>("Track");
  // Two slots, with the track in the second, so the test can tell that the index picks the
  // material and that the body stays unscrolled.
  engine::MeshRenderer* renderer =
      s.Renderer(*belt, {std::make_shared<engine::Material>("Body"), track});
  auto* scroll = belt->AddComponent<game::AnimateTextureOffset>();
  scroll->materialIndex = 1;
  scroll->joystickMovement = steering;
  auto offset = [&] { return renderer->material(1).mainTextureOffset().x; };
  EXPECT_FRAMES(s.Frames(2, offset), 0.0f, 0.0f);  // parked
  steering->OnDragStart.Raise();
  // The offset follows the game clock and does not build up from zero: the two parked frames took
  // 0.5 s, so the first driven frame is at 0.75 s and jumps to 0.375.
  EXPECT_FRAMES(s.Frames(2, offset), 0.375f, 0.5f);  // 0.5 x the time since the start
  steering->OnDragEnd.Raise();
  // The offset keeps its last value when driving ends. The clock alone would have given 0.625
  // here.
  EXPECT_FRAMES(s.Frames(1, offset), 0.5f);
  EXPECT_EQ(track->mainTextureOffset().x, 0.0f);  // the shared material is left alone
  EXPECT_EQ(renderer->material(0).mainTextureOffset().x, 0.0f);
  belt->SetActive(false);  // inactive, it stops listening
  steering->OnDragStart.Raise();
  belt->SetActive(true);
  // The drag began while the belt was inactive, so the event was missed, and switching the belt on
  // again does not make up for it.
  EXPECT_FALSE(scroll->isMoving);
}

// ---- EmissionValueBlinker ----

TEST(EmissionValueBlinker, GlowsUpAndDownOnEveryMaterialWhileOn) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  engine::MeshRenderer* r =
      s.Renderer(*go, {std::make_shared<engine::Material>("A", Vec4(0.2f, 0.2f, 0.2f, 1.0f)),
                       std::make_shared<engine::Material>("B", Vec4(0.4f, 0.0f, 0.0f, 1.0f))});
  auto* blinker = go->AddComponent<game::EmissionValueBlinker>();
  blinker->speed = 1.0f;
  blinker->maxValue = Vec4(0.4f, 0.4f, 0.4f, 1.0f);
  blinker->normalValue = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
  auto glowA = [&] { return game::EmissionColor(r->material(0)).x; };
  // Before blinking starts the glow is 0 and not the normal value of 0.1, so the component does
  // not touch the materials by itself.
  EXPECT_FRAMES(s.Frames(1, glowA), 0.0f);  // off until started
  blinker->StartBlinking();
  // A triangle wave of game time (0.5, 0.75, 1, 0.75 s -> 0.5, 0.75, 1, 0.75 of the way).
  EXPECT_FRAMES(s.Frames(4, glowA), 0.2f, 0.3f, 0.4f, 0.3f);
  // The second material has a different colour but the same glow, 0.3 in the last frame. Its red
  // of 0.4 plus that glow makes the 0.7 below.
  EXPECT_NEAR(game::EmissionColor(r->material(1)).x, 0.3f, 1e-4f);
  EXPECT_NEAR(r->material(1).color().x, 0.7f, 1e-4f);  // drawn as its colour lit by the glow
  blinker->ToggleBlinking(false);
  // Switching off brings the normal glow, not 0: the first material's 0.2 plus 0.1 is then drawn
  // as 0.3.
  EXPECT_FRAMES(s.Frames(1, glowA), 0.1f);
  EXPECT_NEAR(r->material(0).color().x, 0.3f, 1e-4f);
}

TEST(EmissionValueBlinker, StopBlinkingSetsTheNormalGlowOnlyOnTheSceneCopies) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  engine::MeshRenderer* r = s.Renderer(*go, {std::make_shared<engine::Material>("A")});
  auto* blinker = go->AddComponent<game::EmissionValueBlinker>();
  blinker->maxValue = Vec4(0.5f);
  blinker->normalValue = Vec4(0.05f, 0.05f, 0.05f, 0.0f);
  blinker->StartBlinking();
  s.Frames(2, [] { return 0.0f; });
  float glowing = game::EmissionColor(r->material(0)).x;
  // This differs from switching off with ToggleBlinking: the blinking ends, but the renderer's
  // materials keep the glow they had at that moment.
  blinker->StopBlinking();  // no copies given: nothing changes
  s.Frames(1, [] { return 0.0f; });
  EXPECT_EQ(game::EmissionColor(r->material(0)).x, glowing);
  auto copy = std::make_shared<engine::Material>("Copy", Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  // The renderer has one material while the list has two, so only the first copy is given the
  // normal glow and the second stays at 0.
  blinker->newCloneMaterials = {copy, std::make_shared<engine::Material>("Beyond the count")};
  blinker->StopBlinking();
  EXPECT_NEAR(game::EmissionColor(*copy).x, 0.05f, 1e-4f);
  EXPECT_NEAR(copy->color().x, 0.55f, 1e-4f);
  EXPECT_EQ(game::EmissionColor(*blinker->newCloneMaterials[1]).x, 0.0f);
}

// ---- MaterialColorBlinker ----

TEST(MaterialColorBlinker, BlinksTheNamedMaterialBetweenItsColourAndTheBlinkColour) {
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  // The material to blink is found by name: \"HarvesterLight\" contains \"Light\" and \"Paint\"
  // does not. The object assigned below is a separate material that supplies the name.
  engine::MeshRenderer* r =
      s.Renderer(*go, {std::make_shared<engine::Material>("Paint", Vec4(0.5f)),
                       std::make_shared<engine::Material>("HarvesterLight", Vec4(0.0f))});
  // Set before Awake, as the scene would: added inactive, then switched on.
  go->SetActive(false);
  auto* blinker = go->AddComponent<game::MaterialColorBlinker>();
  blinker->material = std::make_shared<engine::Material>("Light");
  blinker->blinkindColor = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
  blinker->blinkTime = 0.5f;
  go->SetActive(true);
  auto red = [&] { return r->material(1).color().x; };
  blinker->StartBlinking();
  // Half a second each way is two frames, so red goes 0.5, 1.0 and back 0.5, 0.0. The fifth frame
  // shows it setting out again.
  EXPECT_FRAMES(s.Frames(5, red), 0.5f, 1.0f, 0.5f, 0.0f, 0.5f);
  EXPECT_EQ(r->material(0).color().x, 0.5f);  // the paint does not blink
  blinker->StopBlinking();
  // Stopping restores the material's own colour at once, even though the last frame had left it
  // half way.
  EXPECT_EQ(red(), 0.0f);
  blinker->SetBlinkingColor(Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  // Setting the colour shows it on the material immediately, without blinking having been started.
  EXPECT_EQ(r->material(1).color().y, 1.0f);
  // With this off, neither setting a colour nor starting to blink may reach the material, so its
  // blue is still 0 after a frame.
  blinker->allowBlinking = false;
  blinker->SetBlinkingColor(Vec4(0.0f, 0.0f, 1.0f, 1.0f));
  blinker->StartBlinking();
  EXPECT_FRAMES(s.Frames(1, [&] { return r->material(1).color().z; }), 0.0f);
}

TEST(MaterialColorBlinker, WithNoMatchingMaterialItLogsOnceAndDoesNothing) {
  engine::ScopedLogCapture log;
  test::VisualScene s;
  engine::GameObject* go = s.Object();
  engine::MeshRenderer* r =
      s.Renderer(*go, {std::make_shared<engine::Material>("Paint", Vec4(0.5f))});
  go->SetActive(false);
  auto* blinker = go->AddComponent<game::MaterialColorBlinker>();
  blinker->material = std::make_shared<engine::Material>("Light");
  go->SetActive(true);
  // Each of these calls has to cope with having no material to work on, and none of them may log
  // again.
  blinker->StartBlinking();
  blinker->SetBlinkingColor(Vec4(1.0f));
  s.Frames(4, [] { return 0.0f; });
  blinker->StopBlinking();
  EXPECT_EQ(r->material(0).color().x, 0.5f);
  EXPECT_EQ(blinker->copiedMaterial(), nullptr);
  EXPECT_TRUE(log.Contains("MaterialColorBlinker on 'subject': no material named like 'Light'"));
  size_t first = log.text().find("MaterialColorBlinker");
  // Searching on from just after the first match finds nothing, so the message was logged a single
  // time despite the calls and four frames.
  EXPECT_EQ(log.text().find("MaterialColorBlinker", first + 1), std::string::npos);
}

}  // namespace
