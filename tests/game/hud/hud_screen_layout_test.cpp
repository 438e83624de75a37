// The real game scene built headless on every phone the game targets, with
// its notch and home bar: the HUD, and then each screen shown on its own,
// pass the layout check (no two buttons overlap, no text overlaps another
// or leaves its parent, nothing to tap or read outside the safe area).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LayoutCheck.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/world/GameWorld.h"
#include "game/world/HudTestScene.h"

namespace {

using engine::Vec2;
using engine::Vec4;

struct Phone {
  Vec2 size;
  Vec4 insets;  // left, bottom, right, top
};

const Phone kPhones[] = {
    {{360, 640}, {0, 0, 0, 0}},
    {{390, 844}, {0, 34, 0, 47}},
    {{430, 932}, {0, 34, 0, 59}},
    {{540, 960}, {0, 0, 0, 0}},
};

engine::GameObject* Named(engine::World& world, const std::string& name) {
  for (engine::RectTransform* rt : world.FindObjectsOfType<engine::RectTransform>(true))
    if (rt->gameObject().name() == name && !rt->transform().parent()) return &rt->gameObject();
  return nullptr;
}

std::string SizeOf(const Phone& p) {
  return std::to_string(static_cast<int>(p.size.x)) + "x" +
         std::to_string(static_cast<int>(p.size.y));
}

void Report(const Phone& phone, const std::string& what, engine::GameObject& root,
            engine::FontLibrary& fonts) {
  for (const engine::LayoutProblem& p : engine::CheckLayout(root, fonts))
    ADD_FAILURE() << SizeOf(phone) << " " << what << ": " << p.Describe();
}

// What a screen shows when it is routed: itself, and for the bonus end
// panel its inner panel too.
void ShowScreen(engine::GameObject& screen, bool on) {
  screen.SetActive(on);
  if (engine::Transform* inner = screen.transform().Find("Panel"))
    inner->gameObject().SetActive(on);
}

TEST(HudScreenLayout, NoWidgetOrTextOverlapsOnAnyPhone) {
  engine::FontLibrary fonts;
  for (const Phone& phone : kPhones) {
    engine::World world;
    world.system<engine::Screen>().SetSize(phone.size.x, phone.size.y);
    world.system<engine::Screen>().SetSafeInsets(phone.insets);
    game::RegisterHudTestScene(world, game::GameSettings{});
    world.scenes().LoadScene(game::HudTestLayout::kBuildIndex);
    world.RunFrames(30, 1.0f / 60.0f);
    engine::GameObject* canvas = Named(world, "Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* hud = canvas->transform().Find("GamePlayUIPanel");
    ASSERT_NE(hud, nullptr);
    Report(phone, "HUD", hud->gameObject(), fonts);
    std::vector<engine::GameObject*> screens;
    for (engine::Transform* child : canvas->transform().children())
      if (!child->gameObject().activeSelf()) screens.push_back(&child->gameObject());
    // The power-up panel stays up for its side buttons, so it is not among them.
    ASSERT_GE(screens.size(), 9u) << "the map, the bonus panels and the shop screens";
    for (engine::GameObject* screen : screens) {
      ShowScreen(*screen, true);
      world.RunFrames(3, 1.0f / 60.0f);
      Report(phone, screen->name(), *screen, fonts);
      ShowScreen(*screen, false);
    }
  }
}

}  // namespace
