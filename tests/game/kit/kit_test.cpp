// The UI kit built headless: its check scene passes the layout check on
// every phone the game targets, a popup keeps its close button inside its
// panel, tabs choose their pages, amounts read short and a broken style file
// is an error that names the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LayoutCheck.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitIcons.h"
#include "game/ui/kit/KitPopup.h"
#include "game/ui/kit/KitPriceTag.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/kit/KitTabs.h"
#include "game/ui/kit/KitTestScene.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

// Builds the kit's widgets in fresh worlds and checks their layout, touch behaviour, texts and
// style file. The layout and button tests load the kit's check scene, run two frames and look
// widgets up by name with Find, which also sees inactive ones and returns the first match or null.
// The tab test builds its own small canvas instead, and the amount and style tests need no world
// at all.
engine::GameObject* Find(engine::World& world, const std::string& name) {
  for (engine::RectTransform* rt : world.FindObjectsOfType<engine::RectTransform>(true))
    if (rt->gameObject().name() == name) return &rt->gameObject();
  return nullptr;
}

// Shared edges count as inside, so a widget flush with its panel's border passes.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

struct Phone {
  Vec2 size;
  Vec4 insets;  // left, bottom, right, top
};

// Portrait phones from the smallest to the tallest, with a notch and a home
// bar where such phones have them, and the desktop window.
const Phone kPhones[] = {
    {{360, 640}, {0, 0, 0, 0}},
    {{390, 844}, {0, 34, 0, 47}},
    {{430, 932}, {0, 34, 0, 59}},
    {{540, 960}, {0, 0, 0, 0}},
};

TEST(KitLayout, TheCheckSceneHasNoOverlapOnAnyScreenSize) {
  engine::FontLibrary fonts;
  for (const Phone& phone : kPhones) {
    // A new world for each phone, with size and insets set before the scene loads, so that nothing
    // laid out for the previous screen carries over.
    engine::World world;
    world.system<engine::Screen>().SetSize(phone.size.x, phone.size.y);
    world.system<engine::Screen>().SetSafeInsets(phone.insets);
    game::RegisterKitTestScene(world);
    world.scenes().LoadScene(game::KitTestLayout::kBuildIndex);
    world.RunFrames(2, 1.0f / 60.0f);
    engine::GameObject* canvas = Find(world, "KitCanvas");
    // Stops here if the canvas is missing, because the layout check below dereferences it.
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::LayoutProblem> problems = engine::CheckLayout(*canvas, fonts);
    for (const engine::LayoutProblem& p : problems)
      ADD_FAILURE() << phone.size.x << "x" << phone.size.y << ": " << p.Describe();
    // The popup's close button sits inside its panel, clear of the header.
    Rect panel = Find(world, "Panel")->GetComponent<engine::RectTransform>()->screenRect();
    Rect close = Find(world, "CloseButton")->GetComponent<engine::RectTransform>()->screenRect();
    Rect header = Find(world, "Header")->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(close, panel)) << phone.size.x << "x" << phone.size.y;
    // The right end of the header may touch the left edge of the close button but not run past it.
    EXPECT_LE(header.x + header.width, close.x)
        << "the title ribbon leaves room for the close button";
  }
}

// The held button shows its pressed look, and a finger lifted from a kit
// button clicks it.
TEST(KitLayout, KitButtonsPressDisableAndClick) {
  engine::World world;
  game::RegisterKitTestScene(world);
  world.scenes().LoadScene(game::KitTestLayout::kBuildIndex);
  world.RunFrames(2, 1.0f / 60.0f);
  // No touch is sent to this button: the scene itself holds it down, so the pressed look can be
  // read straight away.
  auto* held = Find(world, "Held")->GetComponent<engine::Button>();
  EXPECT_TRUE(held->isPressed());
  EXPECT_LT(held->displayScale(), 1.0f);
  auto* disabled = Find(world, "Disabled")->GetComponent<engine::Button>();
  EXPECT_FALSE(disabled->IsInteractable());
  EXPECT_LT(disabled->displaySaturation(), 0.5f);
  auto* collect = Find(world, "Plain")->GetComponent<engine::Button>();
  ASSERT_NE(collect, nullptr);
  int clicks = 0;
  collect->onClick.Subscribe([&] { ++clicks; });
  // The touch goes to the centre of the laid-out rectangle, which is why the frames above must
  // have run first.
  Vec2 at = collect->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
  engine::Input& input = world.system<engine::Input>();
  input.BeginTouch(1, at.x, at.y);
  // Begin and end need a step each, so that the button sees the finger go down before it sees it
  // lifted.
  world.Step(1.0f / 60.0f);
  input.EndTouch(1, at.x, at.y);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST(KitTabs, TappingATabChoosesItAndShowsItsPage) {
  engine::World world;
  engine::GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<engine::Canvas>();
  // Three tabs, numbered from 0 in the order given; SetPage uses the same numbers below.
  auto* tabs = game::kit::KitTabs::Make(
      world, *root, "Tabs", {{"One", ""}, {"Two", "workers"}, {"Three", ""}}, {900, 100});
  engine::GameObject* pages[3];
  for (int i = 0; i < 3; ++i) {
    pages[i] = world.CreateObject("Page" + std::to_string(i), &root->transform());
    tabs->SetPage(i, *pages[i]);
  }
  std::vector<int> changes;
  tabs->onChanged.Subscribe([&](int i) { changes.push_back(i); });
  // The first tab's page must show without any tap, and the others must be switched off.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[1]->activeSelf());
  tabs->tab(1).button->onClick.Raise();
  tabs->tab(1).button->onClick.Raise();  // the chosen tab again: nothing changes
  tabs->Select(7);                       // no such tab
  EXPECT_EQ(tabs->selected(), 1);
  // Three attempts but one entry: neither the repeated tap nor the number out of range may reach
  // the listeners or move the selection.
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_NE(tabs->tab(1).face->color(), tabs->tab(0).face->color()) << "the chosen tab stands out";
}

TEST(KitPriceTag, AmountsReadShortAndNeverHigherThanTheyAre) {
  struct Case {
    int64_t amount;
    const char* text;
  };
  // Amounts below 10000 stay in full, and longer ones are cut to one decimal, not rounded: 12599
  // gives 12.5k and 999999 gives 999.9k, so a player is never shown more than there is. The
  // smallest 64-bit value is included because its negation does not fit in the type, so plainly
  // flipping the sign would overflow.
  for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10.0k"},
                        Case{12599, "12.5k"}, Case{999999, "999.9k"}, Case{1000000, "1.0M"},
                        Case{-25000, "-25.0k"}, Case{INT64_MIN, "-9223.3Q"}})
    EXPECT_EQ(game::kit::FormatAmount(c.amount), c.text) << c.amount;
}

TEST(KitStyle, TheShippedStyleAndIconsLoad) {
  const game::kit::KitStyle& style = game::kit::KitStyle::Get();
  // An unknown tone falls back to the neutral one, so a misspelt name still draws a button.
  EXPECT_EQ(style.ToneOf("no such tone").bottom, style.ToneOf("neutral").bottom);
  EXPECT_GT(style.TextSize(game::kit::TextRole::Title),
            style.TextSize(game::kit::TextRole::Caption));
  const game::kit::KitIcons& icons = game::kit::KitIcons::Get();
  for (const char* name : {"coin", "gem", "settings", "shop", "vibration", "video", "close", "lock",
                           "star", "fuel", "map", "workers", "factory", "upgrade", "sell"})
    EXPECT_TRUE(icons.Has(name)) << name;
  // An unknown icon gives an empty glyph and not an error.
  EXPECT_EQ(icons.Glyph("no such icon"), "");
}

TEST(KitStyle, ABrokenStyleNamesTheField) {
  nlohmann::json base = engine::Resources::LoadJson(game::kit::KitStyle::kResource);
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* mentions;
  };
  // Each case breaks one field of a style that otherwise loads: a negative radius, a type size of
  // 2, a colour given as a word, and a missing field. A null value means that the field is removed
  // and not set to null.
  const Case cases[] = {
      {"/metrics/radius", -4, "metrics.radius"},
      {"/type/title", 2, "type.title"},
      {"/palette/ink", "black", "palette.ink"},
      {"/tones/primary/lip", nullptr, "tones.primary.lip"},
  };
  for (const Case& c : cases) {
    nlohmann::json broken = base;
    // The parent object is found from the pointer, but the erased key is fixed as lip. A further
    // case with a null value would need its own key erased here.
    if (c.value.is_null())
      broken[nlohmann::json::json_pointer(c.pointer).parent_pointer()].erase("lip");
    else
      broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // Caught by hand and not with EXPECT_THROW, because the message matters too: it must hold the
    // dotted path, such as metrics.radius for /metrics/radius.
    try {
      game::kit::KitStyle::FromJson(engine::JsonField(broken, "ui_kit.json"));
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const engine::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  // Neutral is what unknown tones fall back to, so a style without it must be refused on loading.
  nlohmann::json noNeutral = base;
  noNeutral["tones"].erase("neutral");
  EXPECT_THROW(game::kit::KitStyle::FromJson(engine::JsonField(noNeutral, "ui_kit.json")),
               engine::ResourceError);
}

}  // namespace
